#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include <vector>

namespace Birdivane
{

// The start card laid out, ready to draw: its board, every line of text on it and each
// player's badge. Laying it out apart from drawing lets the card be measured (every text
// on the board, none past its rim) without a window.
struct StartCard
{
    // A player's badge: the seat's ball and where it sits.
    struct Badge
    {
        int seat = 0;
        sf::Vector2f centre;
        float radius = 0.f;
    };

    sf::FloatRect board;
    std::vector<sf::Text> texts;
    std::vector<Badge> badges;
};

} // namespace Birdivane
