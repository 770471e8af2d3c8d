#pragma once

#include <cstdint>

// The generator's own pseudo-random numbers (SplitMix64). Every picture, sound and map
// detail draws from one of these, started from a fixed seed, so the assets come out the
// same on every run and every machine.
class Random
{
public:
    // Starts the sequence; equal seeds give equal sequences.
    explicit Random(std::uint64_t seed);

    // The next raw 32-bit number.
    std::uint32_t next();

    // A float uniformly in [0, 1).
    float uniform();

    // A float uniformly in [low, high).
    float range(float low, float high);

    // An integer uniformly in [0, count); 0 when count is 0.
    int below(int count);

    // A stateless hash of three integers to [0, 1), for lattice noise that must not depend
    // on the order in which points are asked for.
    static float hash(std::uint32_t a, std::uint32_t b, std::uint32_t c);

private:
    std::uint64_t state;
};
