#pragma once

#include "engine/InputManager.hpp"
#include "engine/PadControl.hpp"

#include <array>

namespace Birdivane
{

// Finds the pad control a waiting pad slot takes: a button pressed, or an axis pushed
// past a clear threshold, on any pad, since the last look. What was already held when
// the wait began (the button that opened it, a trigger resting at its end) is not taken
// until it is let go and pushed again.
class PadCapture
{
public:
    // How far (of 100) an axis must be pushed to be taken: well past the play dead zone,
    // so a drifting stick or a brushed one is never taken by mistake.
    static constexpr float Threshold = 60.f;

    // Starts looking, with what the pads hold now as the last look.
    void start(const Quarnel::InputManager& input);

    // The first control pushed since the last look (buttons before axes, pad 0 first),
    // or no control; this is the new last look.
    Quarnel::PadControl poll(const Quarnel::InputManager& input);

private:
    std::array<Quarnel::PadState, Quarnel::InputManager::PadCount> lastLook{};
};

} // namespace Birdivane
