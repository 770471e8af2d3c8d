#pragma once

#include "game/match/Collision_PlayerInZone.hpp"

namespace Birdivane
{

// The goal zone: a ball inside earns its player 10 points per second of the frame.
class Collision_IncreaseScore : public Collision_PlayerInZone
{
public:
    // Points per second inside the goal.
    static constexpr float PointsPerSecond = 10.f;

    // The reaction of the goal zone whose body is `zoneBody` (not owned); `frameTime`
    // points at the playing screen's current frame time in seconds.
    Collision_IncreaseScore(Quarnel::Component_RigidBody* zoneBody, const float* frameTime);

protected:
    void onBallInside(Quarnel::Component_RigidBody& ball) override;

private:
    const float* frameTime;
};

} // namespace Birdivane
