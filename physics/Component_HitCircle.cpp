/*
 * Keeps the circle relative to its owner and works out its world place on every call, so a moved
 * owner needs no update here.
 */
#include "physics/Component_HitCircle.hpp"

#include "engine/GameObject.hpp"

namespace Quarnel
{

Component_HitCircle::Component_HitCircle(GameObject* owner, float radius, sf::Vector2f localOffset, bool trigger)
    : Component_Hitable(owner), shape(radius, 30), trigger(trigger), spawnPosition(owner->getPosition())
{
    shape.setPosition(localOffset);
}

sf::Vector2f Component_HitCircle::getWorldPosition() const
{
    return gameObject->getPosition() + shape.getPosition();
}

sf::Vector2f Component_HitCircle::getWorldCentre() const
{
    const float radius = shape.getRadius();
    // With the corner at (10, 20) and a radius of 5, the centre is (15, 25).
    return getWorldPosition() + sf::Vector2f(radius, radius);
}

} // namespace Quarnel
