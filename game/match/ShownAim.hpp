#pragma once

#include <cstdint>
#include <vector>

namespace Birdivane
{

// Where a resting ball's arrow points and how full its gauge is, as drawn. Online, a
// machine's own seats are drawn ahead of the agreed match by the bits this machine
// pressed that no step has run yet, so the arrow and gauge answer at once; the agreed
// steps still decide the shot, and they reach the same aim a few steps later.
struct ShownAim
{
    float angle = 0.f;
    float power = 0.f;

    // The aim and charge after steps of deltaTime with those bits (MatchRecord's), from the
    // agreed angle and power, by the controls' own arithmetic. A let-go ends it: the ball
    // leaves then, and the gauge is empty.
    static ShownAim ahead(float angle, float power, float maxPower, const std::vector<std::uint8_t>& bits,
                          float deltaTime);
};

} // namespace Birdivane
