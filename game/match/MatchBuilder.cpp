#include "game/match/MatchBuilder.hpp"

#include "game/look/ReadingAids.hpp"

#include "core/Game.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_CarMovement.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/TagManager.hpp"
#include "game/courses/CourseCheck.hpp"
#include "game/courses/CourseNames.hpp"
#include "game/look/RenderLayers.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/MatchSounds.hpp"
#include "game/match/Player.hpp"
#include "game/match/ZoneRules.hpp"
#include "map/MapError.hpp"
#include "map/MapLoader.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

namespace
{

// The course is drawn 64 pixels left and 36 up of its map coordinates.
const sf::Vector2f mapOffset(-64.f, -36.f);
// The clock's top edge and text size.
constexpr float timerTop = 35.f;
constexpr unsigned timerCharacterSize = 50;
// How long the goal zone stays in one place at normal speed; a calm zone stays twice as
// long and glides at half speed, a wild one half as long at double speed.
constexpr float goalRestSeconds = 15.f;
// The length of the car's track in pixels.
constexpr int carDistance = 400;

struct PlayerSetup
{
    sf::Vector2f scorePosition;
    float startRotation;
    bool scoreOnBottomWall;
};
// Each score's plate sits on the wooden wall next to its player's corner of the course
// (players 1 and 2 on the top wall, hanging from the window's top edge, 3 and 4 on the bottom
// one, standing on its bottom edge), so it passes the wall's edge onto the course as little
// as letters readable from a sofa allow. The right-hand plates leave room for four digits
// before the corner post.
const PlayerSetup playerSetups[4] = {{{80.f, 0.f}, 30.f, false},
                                     {{1370.f, 0.f}, 150.f, false},
                                     {{80.f, 1080.f}, -30.f, true},
                                     {{1370.f, 1080.f}, -150.f, true}};

void loadMatchAssets(FieldDrawing drawing)
{
    if (drawing == FieldDrawing::Drawn)
    {
        Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
        assets.loadTexture("arrow", "../assets/arrow.png");
        assets.loadFont("Luckiest", "../fonts/LuckiestGuy.ttf");
    }

    // The balls' tag, then the zones' tags in the order of their rules.
    Quarnel::TagManager& tags = Quarnel::TagManager::getInstance();
    tags.registerTag("PLAYER");
    for (const ZoneRule& rule : zoneRules)
        tags.registerTag(rule.tag);
}

void startTimer(const std::string& courseFile, int seconds, FieldDrawing drawing, MatchField& field)
{
    auto mapObject = Quarnel::GameObjectManager::getInstance().getObject(courseFile);
    if (drawing == FieldDrawing::Undrawn)
        field.timer = std::make_shared<Component_Timer>(mapObject.get(), seconds, RenderLayers::hud, sf::Vector2f(),
                                                        "", 0);
    else
        field.timer = std::make_shared<Component_Timer>(
            mapObject.get(), seconds, RenderLayers::hud,
            sf::Vector2f(Quarnel::Game::getInstance().getLogicalSize().x * 0.5f, timerTop), "Luckiest",
            ReadingAids::current().scaled(timerCharacterSize));
    // The clock starts when the countdown ends.
    field.timer->setRunning(false);
    // Centred across the window; its top stays at timerTop.
    constexpr bool centredAcross = true;
    constexpr bool centredDown = false;
    field.timer->setCentred(centredAcross, centredDown);
    mapObject->addComponent(field.timer);
    field.objects.push_back(mapObject);
}

void seatPlayers(const SeatChoices& seats, const SeatNames& names, const MatchOptions& options, FieldDrawing drawing, MatchField& field)
{
    for (int i = 0; i < maxPlayers; ++i)
    {
        const SeatChoice seat = seats[static_cast<std::size_t>(i)];
        if (seat == SeatChoice::Off)
            continue;
        auto player = std::make_shared<Player>(playerSetups[i].scorePosition, playerSetups[i].startRotation);
        player->seat = seat;
        player->displayName = PlayerName::shown(PlayerName::recorded(seat, i, names[static_cast<std::size_t>(i)]), i);
        player->init(i, ballName(i + 1), drawing);
        if (player->score && drawing == FieldDrawing::Drawn)
        {
            player->score->setGrowsUpward(playerSetups[i].scoreOnBottomWall);
            // Large text and many points still keep a right-hand plate inside the picture.
            player->score->setRightLimit(Quarnel::Game::getInstance().getLogicalSize().x);
        }
        if (player->movement)
        {
            if (drawing == FieldDrawing::Drawn)
                player->movement->setOnFire([](float charge) { MatchSounds::playShot(charge); });
            player->movement->setShotScale(options.powerFactor(i));
        }
        if (!options.ballsCollide && player->gameObject && player->gameObject->getRigidBody())
            player->gameObject->getRigidBody()->setPassGroup(MatchBuilder::ballPassGroup);
        field.players.push_back(player);
        field.objects.push_back(player->gameObject);
    }
}

void attachZoneRules(MatchField& field)
{
    Quarnel::GameObjectManager& registry = Quarnel::GameObjectManager::getInstance();
    for (const ZoneRule& rule : zoneRules)
        if (auto zone = registry.getObject(rule.objectName))
            attachZoneRule(*zone, rule, &field.frameTime); // only optional zones can be absent: the rest were checked
}

void startGoalZone(float speed, MatchField& field)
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
        std::make_shared<Quarnel::Component_GoalAreaMovement>(goalZone.get(), locations, goalRestSeconds / speed, speed));
    field.objects.push_back(goalZone);
}

void startCar(float speed, MatchField& field)
{
    auto car = Quarnel::GameObjectManager::getInstance().getObject("car");
    // The car drives up and down a track that starts where it stands, away from the
    // start first.
    constexpr bool horizontal = false;
    constexpr bool forward = true;
    car->addComponent(std::make_shared<Quarnel::Component_CarMovement>(car.get(), horizontal, forward, carDistance,
                                                                       car->getPosition().y, speed));
    field.objects.push_back(car);
}

} // namespace

std::string MatchBuilder::build(const std::string& courseFolder, const std::string& courseFile,
                                const SeatChoices& seats, const SeatNames& names, const MatchOptions& options,
                                MatchField& field,
                                FieldDrawing drawing)
{
    loadMatchAssets(drawing);
    // The course's file is measured before it is read, as the menu and the checker do.
    const CourseCheck sized = CourseCheck::ofFile(courseFolder + courseFile);
    if (!sized.errors.empty())
        return Quarnel::MapError(courseFolder + courseFile, 0, sized.errors.front()).what();
    try
    {
        const auto mapDrawing =
            drawing == FieldDrawing::Drawn ? Quarnel::MapLoader::Drawing::Drawn : Quarnel::MapLoader::Drawing::Undrawn;
        Quarnel::MapLoader(courseFolder, mapDrawing).loadMap(courseFile, mapOffset, CourseCheck::require);
    }
    catch (const Quarnel::MapError& error)
    {
        return error.what();
    }
    startTimer(courseFile, options.lengthSeconds, drawing, field);
    seatPlayers(seats, names, options, drawing, field);
    attachZoneRules(field);
    startGoalZone(options.hazardFactor(), field);
    startCar(options.hazardFactor(), field);
    return "";
}

} // namespace Birdivane
