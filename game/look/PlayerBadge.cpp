#include "game/look/PlayerBadge.hpp"

#include "game/look/PlayerColours.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace Birdivane
{

PlayerBadge::PlayerBadge(int playerIndex, const sf::Font& font, float radius, sf::Color rim)
    : ball(radius), mark(playerMark(playerIndex), font, static_cast<unsigned>(std::lround(radius * 1.3f)))
{
    ball.setOrigin(radius, radius);
    ball.setFillColor(playerColour(playerIndex));
    ball.setOutlineColor(rim);
    ball.setOutlineThickness(std::max(2.f, radius * 0.12f));
    mark.setFillColor(playerInk(playerIndex));
    mark.setStyle(sf::Text::Bold);
    // Centre the drawn glyph itself, not the line box, so the digit sits in the middle.
    const sf::FloatRect glyph = mark.getLocalBounds();
    mark.setOrigin(glyph.left + glyph.width * 0.5f, glyph.top + glyph.height * 0.5f);
}

void PlayerBadge::setCentre(sf::Vector2f centre)
{
    // Whole pixels keep the small digit crisp.
    const sf::Vector2f snapped(std::round(centre.x), std::round(centre.y));
    ball.setPosition(snapped);
    mark.setPosition(snapped);
}

void PlayerBadge::draw(sf::RenderTarget& target) const
{
    target.draw(ball);
    target.draw(mark);
}

} // namespace Birdivane
