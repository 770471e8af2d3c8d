#pragma once

#include "game/match/Collision_PlayerInZone.hpp"

namespace Birdivane
{

// Sand and road: a ball inside takes on the zone's drag for its next integration,
// whether the zone is stickier or smoother than the ball. The value is overwritten,
// so of two drag zones the one notified last wins.
class Collision_ChangePlayerDrag : public Collision_PlayerInZone
{
public:
    // The reaction of the drag zone whose body is `zoneBody` (not owned).
    explicit Collision_ChangePlayerDrag(Quarnel::Component_RigidBody* zoneBody);

protected:
    void onBallInside(Quarnel::Component_RigidBody& ball) override;
};

} // namespace Birdivane
