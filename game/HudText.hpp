#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

namespace Birdivane
{

// Gives a score or timer text the look of the match display: white, bold, no outline.
void styleHudText(sf::Text& text, const sf::Font& font, unsigned characterSize);

} // namespace Birdivane
