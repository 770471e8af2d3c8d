#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace Birdivane
{

// The look of the cards drawn over a screen (the start card, the standings between a
// tour's courses): a dark green board with a cream rim, bold cream or coloured letters
// outlined in dark ink.
namespace CardLook
{

const sf::Color board(14, 52, 22, 225);
const sf::Color cream(245, 236, 208);
const sf::Color ink(30, 22, 14);

// A line of the card's text.
inline sf::Text text(const std::string& string, const sf::Font& font, unsigned size, sf::Color fill, float outline)
{
    sf::Text line(sf::String::fromUtf8(string.begin(), string.end()), font, size);
    line.setFillColor(fill);
    line.setOutlineColor(ink);
    line.setOutlineThickness(outline);
    line.setStyle(sf::Text::Bold);
    return line;
}

} // namespace CardLook

} // namespace Birdivane
