/*
 * Passes a collision on to onBallInside when the zone's object carries the zone tag and the other
 * object the player tag.
 */
#include "game/Collision_PlayerInZone.hpp"

#include "engine/GameObject.hpp"
#include "engine/TagManager.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

namespace
{

bool carries(const Quarnel::GameObject* object, const std::string& registeredTag)
{
    // An unregistered tag arrives here as an empty string and matches nothing, so both tags must
    // be registered before a collision can count.
    return object && !registeredTag.empty() && object->getTags().count(registeredTag) > 0;
}

} // namespace

Collision_PlayerInZone::Collision_PlayerInZone(Quarnel::Component_RigidBody* zoneBody, std::string zoneTag)
    : zoneBody(zoneBody), zoneTag(std::move(zoneTag))
{
}

void Collision_PlayerInZone::onCollision(std::shared_ptr<Quarnel::Component_RigidBody> other)
{
    if (!zoneBody || !other)
        return;
    const Quarnel::TagManager& tags = Quarnel::TagManager::getInstance();
    if (carries(zoneBody->getGameObject(), tags.getTag(zoneTag)) &&
        carries(other->getGameObject(), tags.getTag("PLAYER")))
        onBallInside(*other);
}

} // namespace Birdivane
