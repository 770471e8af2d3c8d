/*
 * Ties a player to the ball object on the map that bears its name. init() first checks that the
 * ball has what play needs, then attaches movement and score, and for a drawn field also the
 * arrow, power meter and marks. The map's objects must therefore be in the object manager before
 * it is called.
 */
#include "game/match/Player.hpp"

#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/AssetManager.hpp"
#include "game/match/Component_BallMark.hpp"
#include "game/match/Component_MovementGUI.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_PowerMeter.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_TeeMark.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/look/RenderLayers.hpp"
#include "physics/Component_HitCircle.hpp"

namespace Birdivane
{

Player::Player(sf::Vector2f scorePosition, float startRotation)
    : scorePosition(scorePosition), startRotation(startRotation)
{
}

bool Player::init(int index, const std::string& playerName, FieldDrawing drawing)
{
    name = playerName;
    // Set the seat before init(), as the default name is made from it; a name given earlier is
    // kept. Both names stay filled in even when init() fails below.
    if (displayName.empty())
        displayName = seatDisplayName(seat, index);
    const auto object = Quarnel::GameObjectManager::getInstance().getObject(name);
    // A ball rolls through its body and is found free again through its circle;
    // without either it cannot take part, so nothing is attached to it.
    if (!object || !object->getRigidBody())
        return false;
    const auto circle = object->getComponent<Quarnel::Component_HitCircle>();
    if (!circle)
        return false;

    object->setActive(true);
    object->addTag("PLAYER");

    // From here on nothing can turn the ball away, so the shared pointers are filled only for a
    // ball that passed both checks.
    movement = std::make_shared<Component_PlayerMovement>(object.get(), index, startRotation);
    object->addComponent(movement);
    hitCircle = circle;
    gameObject = object;

    if (drawing == FieldDrawing::Undrawn)
    {
        // The score is still made, as points are read from it, but with no font name and size 0.
        score = std::make_shared<Component_Score>(object.get(), shownName(), RenderLayers::hud, scorePosition, "", 0);
        object->addComponent(score);
        return true;
    }

    // Made before the power meter, which is handed both the movement and this arrow.
    const auto arrow = std::make_shared<Component_MovementGUI>(object.get(), movement, "arrow", RenderLayers::arrows);
    arrow->init();
    object->addComponent(arrow);

    object->addComponent(std::make_shared<Component_PowerMeter>(object.get(), movement, arrow, playerColour(index),
                                                                circle->getRadius(), RenderLayers::arrows));

    object->addComponent(std::make_shared<Component_BallMark>(object.get(), index, circle->getRadius(),
                                                              Quarnel::AssetManager::getInstance().getFont("Luckiest"),
                                                              RenderLayers::balls));

    // Unlike the undrawn score, this one has a font and a size that follows the current reading
    // aids.
    score = std::make_shared<Component_Score>(object.get(), shownName(), RenderLayers::hud, scorePosition, "Luckiest",
                                              ReadingAids::current().scaled(ScoreCharacterSize));
    score->setPlayer(index);
    object->addComponent(score);

    const float radius = circle->getRadius();
    // The mark sits one radius right of and below the spawn position: a spawn at (100, 200) with
    // radius 16 puts it at (116, 216).
    object->addComponent(std::make_shared<Component_TeeMark>(
        object.get(), circle->getSpawnPosition() + sf::Vector2f(radius, radius), playerColour(index),
        RenderLayers::teeMarks));
    return true;
}

} // namespace Birdivane
