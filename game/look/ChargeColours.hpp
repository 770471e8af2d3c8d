#pragma once

#include <SFML/Graphics/Color.hpp>

namespace Birdivane
{

// The tints of a shot's charge: the aiming arrow is tinted with them and the power gauge
// fills in them, blending from none through half to full. The arrow's dark outline keeps
// it readable where a tint is as light as the ground.
struct ChargeColours
{
    sf::Color none = sf::Color::White;
    sf::Color half = sf::Color::Yellow;
    sf::Color full = sf::Color::Red;
};

} // namespace Birdivane
