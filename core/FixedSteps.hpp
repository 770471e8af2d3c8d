#pragma once

#include "core/StepSettings.hpp"

namespace Quarnel
{

// Turns frame times of any length into a whole number of equal steps, keeping the
// time left over for the next frame, so the game advances the same however its
// frames fall.
class FixedSteps
{
public:
    // Steps of the given settings, with no time pending.
    explicit FixedSteps(StepSettings settings = {});

    // Adds a frame's time and answers how many steps to run now (at most the bound;
    // time beyond the bound is dropped). A negative or broken frame time adds nothing.
    int take(float frameTime);

    // Drops the time not yet stepped.
    void clear();

    // The settings in use.
    const StepSettings& getSettings() const { return settings; }

private:
    StepSettings settings;
    double pending = 0.0; // seconds not yet stepped
};

} // namespace Quarnel
