#pragma once

#include <SFML/Graphics/Color.hpp>

namespace Birdivane
{

// How the power gauge beside a charging ball is drawn: a dark backing the charge fills,
// an edge in the player's colour and a dark rim around that edge. The rim lets a light
// player colour (yellow on snow) or a mid one (red or blue on grass) stand out from the
// ground; the backing is nearly opaque so even the full-charge red reads on snow.
struct PowerGaugeLook
{
    sf::Color backing = sf::Color(20, 20, 20, 235);
    float edgeThickness = 2.f;
    sf::Color rim = sf::Color(16, 14, 18);
    float rimThickness = 2.f;
};

} // namespace Birdivane
