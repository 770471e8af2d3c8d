#pragma once

#include <cstdint>

// Smooth value noise that repeats with a chosen period, so a tile or a ball texture made
// from it joins its neighbours without a seam. Coordinates are in lattice cells; one cell
// is as wide as the caller wants a blob of the pattern to be.
class Noise
{
public:
    // periodX/periodY: how many cells before the pattern repeats (0 means never).
    Noise(std::uint32_t seed, int periodX, int periodY);

    // One octave, in [0, 1].
    float value(float x, float y) const;

    // Several octaves, each twice as fine and half as strong; in [0, 1]. The periods
    // double with every octave so the sum still repeats after the first octave's period.
    float fractal(float x, float y, int octaves) const;

private:
    float lattice(int ix, int iy, int periodX, int periodY, std::uint32_t octave) const;
    float valueAt(float x, float y, int periodX, int periodY, std::uint32_t octave) const;

    std::uint32_t seed;
    int periodX;
    int periodY;
};
