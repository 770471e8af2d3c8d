/*
 * Pays a ball for its time in the goal, one frame's share per notification that the base class
 * lets through.
 */
#include "game/match/Collision_IncreaseScore.hpp"

#include "engine/GameObject.hpp"
#include "game/match/Component_Score.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

Collision_IncreaseScore::Collision_IncreaseScore(Quarnel::Component_RigidBody* zoneBody, const float* frameTime)
    : Collision_PlayerInZone(zoneBody, "POINT_ZONE"), frameTime(frameTime)
{
}

void Collision_IncreaseScore::onBallInside(Quarnel::Component_RigidBody& ball)
{
    // A frame of 0.5 seconds adds 5 points; without a score component or a frame time nothing is
    // earned.
    const auto score = ball.getGameObject()->getComponent<Component_Score>();
    if (score && frameTime)
        score->setValue(score->getValue() + *frameTime * PointsPerSecond);
}

} // namespace Birdivane
