#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

namespace Birdivane
{

// Gives a score or timer text the look of the match display: bold white with a thin
// dark rim, so it reads over the light wood of the wall as well as over the grass.
void styleHudText(sf::Text& text, const sf::Font& font, unsigned characterSize);

} // namespace Birdivane
