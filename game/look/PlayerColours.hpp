#pragma once

#include <SFML/Graphics/Color.hpp>

namespace Birdivane
{

// The colour of each player's ball (red, blue, yellow, purple for players 1 to 4), used
// wherever the game names a player: the score, the start card, the power meter. An index
// outside 0 to 3 gets white.
inline sf::Color playerColour(int playerIndex)
{
    static const sf::Color colours[4] = {sf::Color(0xe8, 0x40, 0x2f), sf::Color(0x2f, 0x7d, 0xe8),
                                         sf::Color(0xff, 0xcf, 0x24), sf::Color(0x9a, 0x4d, 0xdb)};
    if (playerIndex < 0 || playerIndex > 3)
        return sf::Color::White;
    return colours[playerIndex];
}

} // namespace Birdivane
