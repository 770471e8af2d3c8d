#pragma once

#include "Signal.hpp"

#include <cstdint>

// The game's short sound effects: the fallback blip, the menu's wooden click and the
// four knocks of a ball against a wooden wall.
class SoundDesigner
{
public:
    // All noise in the effects comes from this seed.
    explicit SoundDesigner(std::uint32_t seed);

    // The short soft blip played for any sound that is missing.
    Signal blip() const;
    // A short, light wooden tick for menu buttons.
    Signal click() const;
    // Knock number 0 to 3 of a ball hitting a plank; each has its own pitch and body.
    Signal plank(int which) const;

    // Sample rate of the effects.
    static constexpr unsigned rate = 44100;

private:
    std::uint32_t seed;
};
