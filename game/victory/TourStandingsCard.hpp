#pragma once

#include "game/setup/Tour.hpp"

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
// next, then one line per player, best running total first, in the player's colour, with
// the points of the course just played and the total.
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

    // The lines of the card, best total first; equal totals keep seat order.
    static std::vector<Row> rows(const Tour& tour);

    // The card's title: "Course 1 of 3: Birdie Meadow".
    static std::string title(const Tour& tour);

    // Draws the card in the middle of the target's view.
    static void draw(sf::RenderTarget& target, const Tour& tour, const sf::Font& font);
};

} // namespace Birdivane
