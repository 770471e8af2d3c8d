#include "game/match/Collision_ChangePlayerDrag.hpp"

#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

Collision_ChangePlayerDrag::Collision_ChangePlayerDrag(Quarnel::Component_RigidBody* zoneBody)
    : Collision_PlayerInZone(zoneBody, "DRAG_ZONE")
{
}

void Collision_ChangePlayerDrag::onBallInside(Quarnel::Component_RigidBody& ball)
{
    // The extra drag tops the ball's own drag up (or down) to exactly the zone's.
    ball.setExtraDrag(zoneBody->getDrag() - ball.getDrag());
}

} // namespace Birdivane
