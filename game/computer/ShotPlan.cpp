/*
 * Turns a wanted aim and charge into whole steps of turning and charging, so the plan records the
 * angle and power those steps really give.
 */
#include "game/computer/ShotPlan.hpp"

#include <cmath>

namespace Birdivane
{

ShotPlan ShotPlan::toward(float fromAngle, float fromPower, float angle, float power, float stepLength)
{
    using Movement = Component_PlayerMovement;
    ShotPlan plan;
    // The shorter way round.
    float difference = std::fmod(angle - fromAngle, 360.f);
    // After fmod one correction is enough: from 350 to 10 the difference is -340, which becomes 20
    // to the right.
    if (difference > 180.f)
        difference -= 360.f;
    if (difference <= -180.f)
        difference += 360.f;
    const float perStep = Movement::TurnRate * stepLength;
    plan.turn = difference < 0.f ? Movement::Turn::Left : Movement::Turn::Right;
    plan.turnSteps = static_cast<int>(std::lround(std::fabs(difference) / perStep));
    plan.angle = fromAngle;
    for (int i = 0; i < plan.turnSteps; ++i)
        plan.angle = Movement::turnedAngle(plan.angle, stepLength, plan.turn);

    // Charge step by step until one more step would overshoot more than stopping does.
    plan.power = Movement::chargedPower(fromPower, stepLength);
    plan.chargeSteps = 1;
    while (plan.power < Movement::MaxPower)
    {
        // A tie also stops the loop, so the shorter charge wins.
        const float next = Movement::chargedPower(plan.power, stepLength);
        if (std::fabs(next - power) >= std::fabs(plan.power - power))
            break;
        plan.power = next;
        ++plan.chargeSteps;
    }
    return plan;
}

} // namespace Birdivane
