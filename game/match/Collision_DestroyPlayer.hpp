#pragma once

#include "game/match/Collision_PlayerInZone.hpp"

namespace Birdivane
{

// Water: a ball that falls in loses a fifth of its player's score, stops, and goes
// back to its start as a trigger, passing through everything until the playing
// screen finds it free again.
class Collision_DestroyPlayer : public Collision_PlayerInZone
{
public:
    // Share of the score a ball keeps when it falls into the water.
    static constexpr float ScoreKept = 0.8f;

    // The reaction of the water whose body is `zoneBody` (not owned).
    explicit Collision_DestroyPlayer(Quarnel::Component_RigidBody* zoneBody);

protected:
    void onBallInside(Quarnel::Component_RigidBody& ball) override;
};

} // namespace Birdivane
