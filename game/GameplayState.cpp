#include "game/GameplayState.hpp"

#include "core/Game.hpp"
#include "game/Component_PlayerMovement.hpp"
#include "game/ComputerPlayer.hpp"
#include "game/FieldCopy.hpp"
#include "game/InputHands.hpp"
#include "game/MatchOverlay.hpp"
#include "gui/Group.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_CarMovement.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "engine/TagManager.hpp"
#include "game/Component_Score.hpp"
#include "game/Component_Timer.hpp"
#include "game/CourseCheck.hpp"
#include "game/CourseNames.hpp"
#include "game/MenuState.hpp"
#include "game/Player.hpp"
#include "game/RenderLayers.hpp"
#include "game/VictoryState.hpp"
#include "game/ZoneRules.hpp"
#include "map/MapError.hpp"
#include "map/MapLoader.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace Birdivane
{

namespace
{

// The course is drawn 64 pixels left and 36 up of its map coordinates.
const sf::Vector2f mapOffset(-64.f, -36.f);
const int matchSeconds = 150;
// The clock's top edge and text size.
constexpr float timerTop = 35.f;
constexpr unsigned timerCharacterSize = 50;
// How long the goal zone stays in one place.
constexpr float goalRestSeconds = 15.f;
// The length of the car's track in pixels.
constexpr int carDistance = 400;

struct PlayerSetup
{
    sf::Vector2f scorePosition;
    float startRotation;
};
// Each score sits on the wooden wall next to its player's corner of the course (players 1
// and 2 on the top wall, 3 and 4 on the bottom one), clear of the bushes on the wall and
// never over the grass where a ball could hide under it.
const PlayerSetup playerSetups[4] = {
    {{90.f, 14.f}, 30.f}, {{1440.f, 14.f}, 150.f}, {{90.f, 1034.f}, -30.f}, {{1440.f, 1034.f}, -150.f}};

} // namespace

const std::string pauseFile = "../assets/GUIs/Pause.txt";

const std::string GameplayState::randomCourse = "Random";

GameplayState::GameplayState() = default;
GameplayState::~GameplayState() = default;

void GameplayState::init()
{
    failure.clear();
    phases.restart();
    pauseNavigation.start();
    heldVelocities.clear();
    if (buildMatch())
        buildPausePanel();
}

void GameplayState::buildPausePanel()
{
    // A pause file that cannot be read leaves the panel out; P still pauses and resumes.
    pauseGroup = panels.load(pauseFile, PanelStart::Hidden);
    panels.connectButton(pauseFile, "resumeButton", [this] { requestPause(); });
    panels.connectButton(pauseFile, "restartButton", [this] { restartMatch(); });
    panels.connectButton(pauseFile, "leaveButton",
                         [] { Quarnel::GameStateManager::getInstance().setState("MenuState"); });
}

bool GameplayState::buildMatch()
{
    loadMatchAssets();
    if (!loadCourse())
        return false;
    startTimer();
    seatPlayers();
    attachZoneRules();
    startGoalZone();
    startCar();
    startComputers();
    startSounds();
    return true;
}

void GameplayState::loadMatchAssets()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    assets.loadTexture("arrow", "../assets/arrow.png");
    assets.loadFont("Luckiest", "../fonts/LuckiestGuy.ttf");

    // The balls' tag, then the zones' tags in the order of their rules.
    Quarnel::TagManager& tags = Quarnel::TagManager::getInstance();
    tags.registerTag("PLAYER");
    for (const ZoneRule& rule : zoneRules)
        tags.registerTag(rule.tag);
}

bool GameplayState::loadCourse()
{
    try
    {
        Quarnel::MapLoader().loadMap(courseFile, mapOffset, CourseCheck::require);
    }
    catch (const Quarnel::MapError& error)
    {
        refuse(error.what());
        return false;
    }

    if (playerCount > maxPlayers || playerCount < 0)
        setPlayerCount(maxPlayers);
    return true;
}

void GameplayState::startTimer()
{
    auto mapObject = Quarnel::GameObjectManager::getInstance().getObject(courseFile);
    const float windowWidth = Quarnel::Game::getInstance().getLogicalSize().x;
    timer = std::make_shared<Component_Timer>(mapObject.get(), matchSeconds, RenderLayers::hud,
                                              sf::Vector2f(windowWidth * 0.5f, timerTop), "Luckiest",
                                              timerCharacterSize);
    // The clock starts when the countdown ends.
    timer->setRunning(false);
    // Centred across the window; its top stays at timerTop.
    constexpr bool centredAcross = true;
    constexpr bool centredDown = false;
    timer->setCentred(centredAcross, centredDown);
    mapObject->addComponent(timer);
    objects.push_back(mapObject);
}

void GameplayState::setPlayerCount(int count)
{
    playerCount = count;
    seats = peopleSeats(count);
}

void GameplayState::setSeats(const SeatChoices& choices)
{
    seats = choices;
    playerCount = seatsOn(seats);
}

void GameplayState::seatPlayers()
{
    for (int i = 0; i < maxPlayers; ++i)
    {
        const SeatChoice seat = seats[static_cast<std::size_t>(i)];
        if (seat == SeatChoice::Off)
            continue;
        auto player = std::make_shared<Player>(playerSetups[i].scorePosition, playerSetups[i].startRotation);
        player->seat = seat;
        player->displayName = seatDisplayName(seat, i);
        player->init(i, ballName(i + 1));
        if (player->movement)
            player->movement->setOnFire([](float charge) { MatchSounds::playShot(charge); });
        players.push_back(player);
        objects.push_back(player->gameObject);
    }
}

void GameplayState::attachZoneRules()
{
    Quarnel::GameObjectManager& registry = Quarnel::GameObjectManager::getInstance();
    for (const ZoneRule& rule : zoneRules)
        if (auto zone = registry.getObject(rule.objectName))
            attachZoneRule(*zone, rule, &frameTime); // only optional zones can be absent: the rest were checked
}

void GameplayState::startGoalZone()
{
    Quarnel::GameObjectManager& registry = Quarnel::GameObjectManager::getInstance();
    auto locations = std::make_shared<std::vector<sf::Vector2f>>();
    for (int k = 0;; ++k)
    {
        auto location = registry.getObject(goalLocationName(k));
        if (!location)
            break;
        locations->push_back(location->getPosition());
    }
    auto goalZone = registry.getObject("goalZone");
    goalZone->addComponent(
        std::make_shared<Quarnel::Component_GoalAreaMovement>(goalZone.get(), locations, goalRestSeconds));
    objects.push_back(goalZone);
}

void GameplayState::startCar()
{
    auto car = Quarnel::GameObjectManager::getInstance().getObject("car");
    // The car drives up and down a track that starts where it stands, away from the
    // start first.
    constexpr bool horizontal = false;
    constexpr bool forward = true;
    car->addComponent(std::make_shared<Quarnel::Component_CarMovement>(car.get(), horizontal, forward, carDistance,
                                                                       car->getPosition().y));
    objects.push_back(car);
}

std::unique_ptr<FieldCopy> GameplayState::copyField() const
{
    FieldCopy::Source source;
    source.shapes = Quarnel::PhysicsManager::getInstance().getShapes();
    source.updated = objects;
    for (const auto& player : players)
        source.balls.push_back(player->gameObject);
    source.goalZone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
    return std::make_unique<FieldCopy>(source, Quarnel::Game::getInstance().getStepSettings().length);
}

void GameplayState::startComputers()
{
    computers.clear();
    const float stepLength = Quarnel::Game::getInstance().getStepSettings().length;
    const unsigned matchSeed = seeded ? computerSeed : std::random_device{}();
    for (std::size_t index = 0; index < players.size(); ++index)
    {
        const Player& player = *players[index];
        if (!isComputer(player.seat) || !player.movement || !player.gameObject)
            continue;
        const auto playerIndex = static_cast<unsigned>(player.movement->getPlayerIndex());
        std::unique_ptr<SeatHands> hands =
            handsMaker ? handsMaker(playerIndex) : std::make_unique<InputHands>(playerIndex);
        computers.push_back(std::make_unique<ComputerPlayer>(static_cast<int>(index), skillOf(player.seat),
                                                             std::move(hands), copyField(),
                                                             stepLength, matchSeed * 7919u + playerIndex));
    }
}

void GameplayState::tickComputers()
{
    if (computers.empty() || !computersAwake)
        return;
    std::vector<float> scores;
    for (const auto& player : players)
        scores.push_back(player->score ? player->score->getValue() : 0.f);
    const auto goalZone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
    std::size_t next = 0;
    for (const auto& player : players)
    {
        if (!isComputer(player->seat) || !player->movement || !player->gameObject)
            continue;
        SeatView view;
        const sf::Vector2f velocity = player->gameObject->getRigidBody()->getVelocity();
        // The controls' own rule for a ball at rest.
        view.resting = std::fabs(velocity.x) <= Component_PlayerMovement::RestSpeed &&
                       std::fabs(velocity.y) <= Component_PlayerMovement::RestSpeed;
        view.arrowAngle = player->movement->getAngle();
        view.charge = player->movement->getPower();
        view.scores = scores;
        view.goalZone = goalZone ? goalZone->getPosition() : sf::Vector2f();
        computers[next++]->tick(view);
    }
}

void GameplayState::startSounds()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (int n = 1; n <= 4; ++n)
    {
        const std::string key = "plank" + std::to_string(n);
        assets.loadSoundBuffer(key, "../assets/sounds/impactPlank_medium_00" + std::to_string(n - 1) + ".ogg");
        sounds.addSound(key);
    }
    assets.loadSoundBuffer("gamePlayMusic", "../assets/sounds/POL-we-rock-short.wav");
    sounds.addMusic("gamePlayMusic");
    sf::Sound& music = sounds.getMusic("gamePlayMusic");
    music.setLoop(true);
    music.play();
    matchSounds.start(players);
}

void GameplayState::refuse(const std::string& message)
{
    // One line for the error stream; the menu shows the same words when it comes back.
    failure = message;
    sf::err() << message << std::endl;
}

void GameplayState::update(float deltaTime)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    if (!failure.empty())
    {
        if (auto menu = std::dynamic_pointer_cast<MenuState>(states.getState("MenuState")))
            menu->setNotice(failure);
        states.setState("MenuState");
        return;
    }

    // The arrows, Enter and the pads work the pause panel only while it shows; in play
    // they are the players'.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    const NavigationOutcome outcome =
        pauseNavigation.step(deltaTime, phases.isPaused() ? MenuListening::Everything : MenuListening::Nothing);
    if (outcome == NavigationOutcome::Pressed)
        return;
    // A pad's Start only pauses and resumes, so no single press on a pad leaves a match.
    if (outcome == NavigationOutcome::Back || input.wasKeyReleased(sf::Keyboard::P) ||
        Quarnel::PadBindings::getInstance().wasStartPressed(input))
        requestPause();

    // Outside of play the match stands still: no time passes for the goal zone's points,
    // and only the displays are refreshed.
    frameTime = 0.f;
    if (phases.advance(deltaTime) && timer)
        timer->setRunning(true);
    if (phases.isRunning())
        runMatch(deltaTime);
    else
        for (const auto& object : objects)
            for (const auto& component : object->getComponents())
                if (std::dynamic_pointer_cast<Quarnel::Component_Drawable>(component))
                    component->update(0.f);

    if (input.wasKeyReleased(sf::Keyboard::Escape))
        states.setState("MenuState");
}

void GameplayState::runMatch(float deltaTime)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    frameTime = deltaTime;
    // The computers move their hands before the seats' controls read them.
    tickComputers();
    for (const auto& object : objects)
        if (object->isActive())
            for (const auto& component : object->getComponents())
                component->update(deltaTime);

    // Heard before the balls sent back from the water are let free, so none is missed.
    matchSounds.listen(players, timer ? timer->getRemainingTime() : 0);

    // A ball sent back to its start passes through everything until it is free.
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    for (const auto& player : players)
        if (player->hitCircle && player->hitCircle->isTrigger() && physics.countOverlaps(player->hitCircle.get()) == 0)
            player->hitCircle->setTrigger(false);

    if (timer && timer->getRemainingTime() == 0)
    {
        if (auto victory = std::dynamic_pointer_cast<VictoryState>(states.getState("VictoryState")))
        {
            victory->setWinners(winnerNames());
            victory->setStandings(finalStandings());
        }
        states.setState("VictoryState");
    }
}

void GameplayState::requestPause()
{
    if (!failure.empty() || objects.empty())
        return;
    phases.togglePause();
    holdBodies(phases.isPaused());
    showPausePanel(phases.isPaused());
    matchSounds.pause(phases.isPaused());
}

void GameplayState::showPausePanel(bool shown)
{
    if (pauseGroup)
        pauseGroup->setVisible(shown);
}

void GameplayState::holdBodies(bool hold)
{
    // The physics step runs every frame whatever the screen does; a paused match keeps
    // its balls and car where they are by taking their speed away until it resumes.
    if (hold)
    {
        heldVelocities.clear();
        for (const auto& object : objects)
            if (const auto body = object->getRigidBody())
            {
                heldVelocities.emplace_back(body.get(), body->getVelocity());
                body->setVelocity(sf::Vector2f(0.f, 0.f));
            }
        return;
    }
    for (const auto& [body, velocity] : heldVelocities)
        body->setVelocity(velocity);
    heldVelocities.clear();
}

void GameplayState::restartMatch()
{
    exit();
    init();
}

std::string GameplayState::winnerNames() const
{
    float best = 0.f;
    for (const auto& player : players)
        best = std::max(best, player->score->getValue());

    // Ties count in whole points; when nobody reached a point, everybody wins.
    std::string text;
    for (const auto& player : players)
        if (static_cast<int>(player->score->getValue()) == static_cast<int>(best))
            text += player->shownName() + "\n";
    if (!text.empty())
        text.pop_back();
    return text;
}

FinalStandings GameplayState::finalStandings() const
{
    std::vector<FinalStandings::Score> scores;
    for (const auto& player : players)
        scores.push_back({player->shownName(), player->score->getValue()});
    return FinalStandings(scores);
}

void GameplayState::draw()
{
    Quarnel::RenderManager::getInstance().draw();
    if (!failure.empty())
        return;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    MatchOverlay::draw(Quarnel::RenderManager::getInstance().getTarget(), phases, players,
                       Quarnel::AssetManager::getInstance().getFont("Luckiest"));
    game.gui.draw();
}

void GameplayState::exit()
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    if (failure.empty())
        sounds.getMusic("gamePlayMusic").stop();
    matchSounds.stop();
    // The computers let go of their seats before the objects they copied go.
    computers.clear();
    heldVelocities.clear();
    pauseGroup.reset();
    Quarnel::Game::getInstance().gui.removeAllWidgets();
    if (timer)
        timer->reset();
    players.clear();
    objects.clear();
    // Drawables and shapes are listed without ownership: unlist them before the
    // objects that own them go.
    Quarnel::RenderManager::getInstance().clear();
    Quarnel::PhysicsManager::getInstance().clearShapes();
    Quarnel::GameObjectManager::getInstance().clear();
}

} // namespace Birdivane
