#include "game/match/Collision_PlayerInZone.hpp"

#include "engine/GameObject.hpp"
#include "engine/TagManager.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

namespace
{

// Whether the object carries the tag; an unregistered tag (the empty form) never counts.
bool carries(const Quarnel::GameObject* object, const std::string& tag)
{
    return object && !Quarnel::TagManager::getInstance().getTag(tag).empty() && object->hasTag(tag);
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
    if (carries(zoneBody->getGameObject(), zoneTag) && carries(other->getGameObject(), "PLAYER"))
        onBallInside(*other);
}

} // namespace Birdivane
