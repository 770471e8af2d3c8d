#pragma once

#include "Signal.hpp"

#include <cstdint>

// The course's background sounds, two seamless loops: birds singing in the hedges and the
// engine of the car that drives along the road. Quiet and steady, so they sit under the
// music without drawing attention.
class AmbienceDesigner
{
public:
    // The birds' calls are placed and pitched from this seed.
    explicit AmbienceDesigner(std::uint32_t seed);

    // Sample rate of the loops (mono): enough for the highest chirps.
    static constexpr unsigned rate = 22050;

    // Eight seconds of scattered chirps and trills from a few birds.
    Signal birdsong() const;
    // Four seconds of a small petrol engine idling along: a low, pulsing hum.
    Signal carEngine() const;

private:
    std::uint32_t seed;
};
