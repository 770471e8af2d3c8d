#pragma once

#include "Canvas.hpp"

#include <cstdint>

// Paints the small pictures of the playing screen: the balls, the aiming arrow, the goal
// zone, the car, and the picture shown for any texture that is missing.
class SpritePainter
{
public:
    // All randomness of the sprites comes from this seed.
    explicit SpritePainter(std::uint32_t seed);

    // A 64 x 64 repeating ball surface in the given colour: dimples and one broad band,
    // so that the texture visibly rolls when the game scrolls it under the ball.
    Canvas ball(const Rgba& colour) const;
    // The 48 x 24 aiming arrow pointing to +x, white with a dark outline so the game can
    // tint it white, yellow or red.
    Canvas arrow() const;
    // The 128 x 128 goal zone: a see-through target with the hole and its flag.
    Canvas goal() const;
    // The 56 x 96 car seen from above, nose down.
    Canvas car() const;
    // The 64 x 64 stand-in for a missing picture: a loud checkerboard with a question mark.
    Canvas missing() const;

private:
    std::uint32_t seed;
};
