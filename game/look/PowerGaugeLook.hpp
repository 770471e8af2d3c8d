#pragma once

#include <SFML/Graphics/Color.hpp>

namespace Birdivane
{

// How the power gauge beside a charging ball is drawn: a dark backing the charge fills,
// an edge in the player's colour and, when it has a thickness, a dark rim around that edge.
struct PowerGaugeLook
{
    sf::Color backing = sf::Color(20, 20, 20, 170);
    float edgeThickness = 2.f;
    sf::Color rim = sf::Color(20, 20, 20, 0);
    float rimThickness = 0.f;
};

} // namespace Birdivane
