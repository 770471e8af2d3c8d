#pragma once

#include "game/match/Component_PlayerMovement.hpp"

namespace Birdivane
{

// A shot as a seat's hands make it: turn the arrow for some steps one way, then hold
// "shoot" for some steps, then let go; it is fired in the step after the let-go.
// The aim and charge it ends with are worked out with the controls' own arithmetic.
struct ShotPlan
{
    Component_PlayerMovement::Turn turn = Component_PlayerMovement::Turn::Right;
    int turnSteps = 0;
    int chargeSteps = 1;
    float angle = 0.f;
    float power = 0.f;

    // Steps from the first turn (or charge) until the step in which the shot is fired.
    int fireDelay() const { return turnSteps + chargeSteps + 1; }

    // The plan that brings an arrow at `fromAngle` with `fromPower` already charged as near
    // as the steps allow to `angle` and `power` (at least one step of charge: a shot is
    // only fired after "shoot" was held).
    static ShotPlan toward(float fromAngle, float fromPower, float angle, float power, float stepLength);
};

} // namespace Birdivane
