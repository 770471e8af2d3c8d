/*
 * Holds a rectangle as an offset and a size, and adds the owner's current position whenever its
 * world place is asked for.
 */
#include "physics/Component_HitRectangle.hpp"

#include "engine/GameObject.hpp"

namespace Quarnel
{

Component_HitRectangle::Component_HitRectangle(GameObject* owner, const sf::FloatRect& localRect, bool trigger)
    : Component_Hitable(owner), rect(localRect), trigger(trigger), spawnPosition(owner->getPosition())
{
}

sf::Vector2f Component_HitRectangle::getWorldPosition() const
{
    return gameObject->getPosition() + sf::Vector2f(rect.left, rect.top);
}

sf::FloatRect Component_HitRectangle::getWorldRect() const
{
    const sf::Vector2f position = getWorldPosition();
    // Width and height pass through as given, so the owner's scale has no effect.
    return sf::FloatRect(position.x, position.y, rect.width, rect.height);
}

} // namespace Quarnel
