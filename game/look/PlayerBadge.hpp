#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Text.hpp>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

// A player's badge: a small ball of its colour with its mark written in it, rimmed so it
// stands out from any plate or card. The same badge stands for the player on the score,
// the start card and the standings, so a player who cannot tell the colours apart still
// matches its row to its ball by the mark.
class PlayerBadge
{
public:
    // A badge of `radius` for the player at `playerIndex` (0 to 3), its mark in `font`.
    PlayerBadge(int playerIndex, const sf::Font& font, float radius, sf::Color rim);

    // Centres the badge on `centre`.
    void setCentre(sf::Vector2f centre);

    // The ball, as placed.
    const sf::CircleShape& getBall() const { return ball; }

    // The mark, as placed.
    const sf::Text& getMark() const { return mark; }

    void draw(sf::RenderTarget& target) const;

private:
    sf::CircleShape ball;
    sf::Text mark;
};

} // namespace Birdivane
