/*
 * Sets only the look of a text, not its string or place; the text keeps a pointer to the font,
 * which must outlive it.
 */
#include "game/match/HudText.hpp"

namespace Birdivane
{

void styleHudText(sf::Text& text, const sf::Font& font, unsigned characterSize)
{
    text.setFont(font);
    text.setFillColor(sf::Color::White);
    text.setOutlineColor(sf::Color(24, 40, 24));
    text.setOutlineThickness(2.f);
    text.setCharacterSize(characterSize);
    text.setStyle(sf::Text::Bold);
}

} // namespace Birdivane
