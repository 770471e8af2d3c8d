#pragma once

#include "physics/CollisionObserver.hpp"

#include <memory>
#include <string>

namespace Quarnel
{
class Component_RigidBody;
}

namespace Birdivane
{

// The common gate of the field's zones: a zone reacts only while it carries its own
// zone tag and the body overlapping it belongs to a ball (tagged "PLAYER"). Tags are
// matched in their registered form; a tag that was never registered matches nothing.
class Collision_PlayerInZone : public Quarnel::CollisionObserver
{
public:
    // Runs the zone's reaction once if the tags allow it.
    void onCollision(std::shared_ptr<Quarnel::Component_RigidBody> other) final;

protected:
    // A reaction for the zone whose body is `zoneBody` (not owned), acting while the
    // zone carries `zoneTag`.
    Collision_PlayerInZone(Quarnel::Component_RigidBody* zoneBody, std::string zoneTag);

    // What the zone does to a ball overlapping it.
    virtual void onBallInside(Quarnel::Component_RigidBody& ball) = 0;

    Quarnel::Component_RigidBody* zoneBody;

private:
    std::string zoneTag;
};

} // namespace Birdivane
