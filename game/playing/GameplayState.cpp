#include "game/playing/GameplayState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Drawable.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/match/BallRules.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/FieldStep.hpp"
#include "game/match/MatchBuilder.hpp"
#include "game/match/Player.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/playing/MatchOverlay.hpp"
#include "game/victory/VictoryState.hpp"
#include "gui/Gui.hpp"
#include "map/PictureSource.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <random>

namespace Birdivane
{

GameplayState::GameplayState() = default;
GameplayState::~GameplayState() = default;

void GameplayState::init()
{
    drawnLook.reset();
    failure.clear();
    phases.restart();
    pausePanel.start();
    pointer.start();
    if (buildMatch())
        pausePanel.build({[this] { requestPause(); }, [this] { restartMatch(); },
                          [] { Quarnel::GameStateManager::getInstance().setState("MenuState"); }});
}

bool GameplayState::buildMatch()
{
    const NextMatch& next = NextMatch::getInstance();
    const std::string refusal = MatchBuilder::build(next.getCourseFolder(), next.getCourseFile(), next.getSeats(), field);
    if (!refusal.empty())
    {
        refuse(refusal);
        return false;
    }
    startComputers();
    startSounds();
    return true;
}

std::unique_ptr<FieldCopy> GameplayState::copyField() const
{
    FieldCopy::Source source;
    source.shapes = Quarnel::PhysicsManager::getInstance().getShapes();
    source.updated = field.objects;
    for (const auto& player : field.players)
        source.balls.push_back(player->gameObject);
    source.goalZone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
    return std::make_unique<FieldCopy>(source, Quarnel::Game::getInstance().getStepSettings().length);
}

void GameplayState::startComputers()
{
    const unsigned matchSeed = seeded ? computerSeed : std::random_device{}();
    computers.start(field.players, handsMaker, [this] { return copyField(); },
                    Quarnel::Game::getInstance().getStepSettings().length, matchSeed);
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
    matchSounds.start(field.players);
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
        NoticeBoard::getInstance().post(failure);
        states.setState("MenuState");
        return;
    }

    // The arrows, Enter and the pads work the pause panel only while it shows; in play
    // they are the players'.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    pointer.step(deltaTime, phases.isPaused());
    const NavigationOutcome outcome = pausePanel.step(deltaTime, phases.isPaused());
    if (outcome == NavigationOutcome::Pressed)
        return;
    // A pad's Start only pauses and resumes, so no single press on a pad leaves a match.
    if (outcome == NavigationOutcome::Back || input.wasKeyReleased(sf::Keyboard::P) ||
        Quarnel::PadBindings::getInstance().wasStartPressed(input))
        requestPause();

    // Outside of play the match stands still: no time passes for the goal zone's points,
    // and only the displays are refreshed.
    field.frameTime = 0.f;
    if (phases.advance(deltaTime) && field.timer)
        field.timer->setRunning(true);
    if (phases.isRunning())
        runMatch(deltaTime);
    else
        for (const auto& object : field.objects)
            for (const auto& component : object->getComponents())
                if (std::dynamic_pointer_cast<Quarnel::Component_Drawable>(component))
                    component->update(0.f);

    if (input.wasKeyReleased(sf::Keyboard::Escape))
        states.setState("MenuState");
}

void GameplayState::runMatch(float deltaTime)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    field.frameTime = deltaTime;
    // The computers move their hands before the seats' controls read them.
    if (computersAwake)
        computers.tick(field.players, Quarnel::GameObjectManager::getInstance().getObject("goalZone").get());
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    stepField(
        [&] {
            for (const auto& object : field.objects)
                if (object->isActive())
                    for (const auto& component : object->getComponents())
                        component->update(deltaTime);
            // Heard before the balls sent back from the water are let free, so none is missed.
            matchSounds.listen(field.players, field.timer ? field.timer->getRemainingTime() : 0);
        },
        [&] {
            for (const auto& player : field.players)
                if (player->hitCircle)
                    BallRules::releaseWhenClear(*player->hitCircle, physics);
        },
        [] {});

    if (field.timer && field.timer->getRemainingTime() == 0)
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
    if (!failure.empty() || field.objects.empty())
        return;
    phases.togglePause();
    ++pauseChanges;
    pausePanel.show(phases.isPaused(), field.objects);
    matchSounds.pause(phases.isPaused());
}

void GameplayState::restartMatch()
{
    exit();
    init();
}

std::string GameplayState::winnerNames() const
{
    float best = 0.f;
    for (const auto& player : field.players)
        best = std::max(best, player->score->getValue());

    // Ties count in whole points; when nobody reached a point, everybody wins.
    std::string text;
    for (const auto& player : field.players)
        if (static_cast<int>(player->score->getValue()) == static_cast<int>(best))
            text += player->shownName() + "\n";
    if (!text.empty())
        text.pop_back();
    return text;
}

FinalStandings GameplayState::finalStandings() const
{
    std::vector<FinalStandings::Score> scores;
    for (const auto& player : field.players)
        scores.push_back({player->shownName(), player->score->getValue()});
    return FinalStandings(scores);
}

void GameplayState::draw()
{
    drawnLook.drawn(currentLook());
    Quarnel::RenderManager::getInstance().draw();
    if (!failure.empty())
        return;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    MatchOverlay::draw(Quarnel::RenderManager::getInstance().getTarget(), phases, field.players,
                       Quarnel::AssetManager::getInstance().getFont("Luckiest"));
    game.gui.draw();
}

bool GameplayState::isStill() const
{
    return failure.empty() && phases.isPaused() && drawnLook.isShown(currentLook());
}

unsigned long GameplayState::currentLook() const
{
    // Every count only goes up, so the sum is new whenever any of them is.
    return Quarnel::Game::getInstance().getEventCount() + Quarnel::InputManager::getInstance().getChangeCount() +
           pausePanel.getCommandCount() + pauseChanges;
}

void GameplayState::exit()
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    if (failure.empty())
        sounds.getMusic("gamePlayMusic").stop();
    matchSounds.stop();
    pointer.stop();
    // The computers let go of their seats before the objects they copied go.
    computers.clear();
    pausePanel.clear();
    Quarnel::Game::getInstance().gui.removeAllWidgets();
    if (field.timer)
        field.timer->reset();
    field.players.clear();
    field.objects.clear();
    // Drawables and shapes are listed without ownership: unlist them before the
    // objects that own them go.
    Quarnel::RenderManager::getInstance().clear();
    Quarnel::PhysicsManager::getInstance().clearShapes();
    Quarnel::GameObjectManager::getInstance().clear();
    // With the field gone nothing draws the course's pictures; a large one would
    // otherwise hold its memory for the rest of the run.
    Quarnel::AssetManager::getInstance().releaseTextures(Quarnel::PictureSource::mapKey(""));
}

} // namespace Birdivane
