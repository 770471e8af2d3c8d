/*
 * Both public calls blend hashed values from the four lattice corners around a point. Indices are
 * wrapped before hashing, so opposite edges of a period share corner values and meet without a
 * seam.
 */
#include "Noise.hpp"

#include "Random.hpp"

#include <cmath>

namespace
{
// A plain remainder would be negative left of zero; here -1 with period 8 becomes 7.
int wrap(int i, int period)
{
    if (period <= 0)
        return i;
    int m = i % period;
    return m < 0 ? m + period : m;
}

// Slope and curvature are zero at 0 and 1, which hides the cell borders.
float smooth(float t)
{
    return t * t * t * (t * (t * 6.f - 15.f) + 10.f);
}
} // namespace

Noise::Noise(std::uint32_t seedValue, int periodXValue, int periodYValue)
    : seed(seedValue), periodX(periodXValue), periodY(periodYValue)
{
}

float Noise::lattice(int ix, int iy, int px, int py, std::uint32_t octave) const
{
    return Random::hash(static_cast<std::uint32_t>(wrap(ix, px)), static_cast<std::uint32_t>(wrap(iy, py)),
                        seed * 131u + octave);
}

float Noise::valueAt(float x, float y, int px, int py, std::uint32_t octave) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const float a = lattice(ix, iy, px, py, octave);
    const float b = lattice(ix + 1, iy, px, py, octave);
    const float c = lattice(ix, iy + 1, px, py, octave);
    const float d = lattice(ix + 1, iy + 1, px, py, octave);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::value(float x, float y) const
{
    return valueAt(x, y, periodX, periodY, 0);
}

// Needs at least one octave, since the weights' sum is the divisor: three octaves give 1 + 0.5 +
// 0.25 = 1.75.
float Noise::fractal(float x, float y, int octaves) const
{
    float sum = 0.f;
    float weight = 1.f;
    float total = 0.f;
    int px = periodX;
    int py = periodY;
    float scale = 1.f;
    for (int o = 0; o < octaves; ++o)
    {
        sum += valueAt(x * scale, y * scale, px, py, static_cast<std::uint32_t>(o)) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.f;
        px *= 2;
        py *= 2;
    }
    return sum / total;
}
