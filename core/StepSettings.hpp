#pragma once

namespace Quarnel
{

// How the game's time is cut into simulation steps.
struct StepSettings
{
    // Seconds of game time in one step. Short enough that the strongest drag on the
    // course (sand) takes well under a tenth of a ball's speed per step and that a
    // full shot moves the ball far less than its own radius per step; a whole number
    // of steps fits the common display rates (30, 60 and 120 Hz).
    float length = 1.f / 120.f;

    // Steps one frame may run at most: a quarter of a second. Frames of a busy machine
    // (down to 4 a second) still run in real time; a longer frame (the window dragged,
    // the machine stalled) plays only this much and drops the rest, so the game never
    // freezes catching up and a stall never makes the next frames longer still.
    int maxPerFrame = 30;
};

} // namespace Quarnel
