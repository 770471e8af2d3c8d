#pragma once

#include "Signal.hpp"

#include <cstdint>

// The game's short sound effects: the fallback blip, the menu's wooden click, the four
// knocks of a ball against a wooden wall, and the match's events: the shot, the splash,
// the point tick, the beep of the last seconds and the final whistle.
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
    // A club striking the ball: a sharp crack over a short thump (the game plays it
    // softer and higher for a weak shot).
    Signal shot() const;
    // A ball dropping into water: a hissing splash that closes dark, with a few bubbles.
    Signal splash() const;
    // A tiny bright tick for each point earned in the goal zone.
    Signal tick() const;
    // A clean beep for each of the last ten seconds.
    Signal beep() const;
    // A referee's whistle with its trill, ending the match.
    Signal whistle() const;

    // Sample rate of the effects.
    static constexpr unsigned rate = 44100;

private:
    std::uint32_t seed;
};
