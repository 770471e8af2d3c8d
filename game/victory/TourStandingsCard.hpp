#pragma once

#include "game/setup/Tour.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>
#include <vector>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

// The standings card between a tour's courses: which course was played and which comes
// next, then one line per player, best running total first, marked by the player's badge,
// with the points of the course just played and the total.
class TourStandingsCard
{
public:
    // One player's line, in whole points as the scores show them.
    struct Row
    {
        int seat = 0;
        std::string name;
        long long course = 0;
        long long total = 0;
        int rank = 1; // players with the same total share a rank
    };

    // The card as placed on a view: its board, every text on it, and the centre of each
    // line's badge (in the order of rows()).
    struct Layout
    {
        sf::RectangleShape board;
        std::vector<sf::Text> texts;
        std::vector<sf::Vector2f> badges;
    };

    // The lines of the card, best total first; equal totals keep seat order.
    static std::vector<Row> rows(const Tour& tour);

    // The card's title: "Course 1 of 3: Birdie Meadow".
    static std::string title(const Tour& tour);

    // Places the card on a view of `viewSize` (the victory picture's proportions).
    static Layout layout(const Tour& tour, const sf::Font& font, sf::Vector2f viewSize);

    // Draws the card on the target's view, over the victory picture's framed panel.
    static void draw(sf::RenderTarget& target, const Tour& tour, const sf::Font& font);
};

} // namespace Birdivane
