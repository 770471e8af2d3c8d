#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace Birdivane
{

// The colour of each player's ball (deep red, blue, white and dark plum for players 1 to
// 4), used wherever the game names a player: the score, the start card, the power meter.
// They were chosen to stay apart for players who see red and green alike, or blue and
// yellow alike, and apart from the grass, sand and water under the balls: the colour test
// simulates the three common colour blindnesses and measures every pair. A bright yellow
// was given up for the white because, for most eyes, it melted into the sand. An index
// outside 0 to 3 gets grey.
inline sf::Color playerColour(int playerIndex)
{
    static const sf::Color colours[4] = {sf::Color(0xb4, 0x10, 0x10), sf::Color(0x1a, 0x1a, 0xf0),
                                         sf::Color(0xf0, 0xf4, 0xfc), sf::Color(0x3a, 0x1c, 0x44)};
    if (playerIndex < 0 || playerIndex > 3)
        return sf::Color(128, 128, 128);
    return colours[playerIndex];
}

// The colour a player's mark is written in on its ball: light on the three dark balls,
// dark on the white one, so the mark reads whatever the colour.
inline sf::Color playerInk(int playerIndex)
{
    return playerIndex == 2 ? sf::Color(24, 20, 32) : sf::Color(250, 248, 240);
}

// Each player's own mark, the seat's number, drawn on its ball, before its score, on the
// start card and in the standings: colour alone never has to tell players apart, and a
// digit reads the same in every language.
inline std::string playerMark(int playerIndex)
{
    if (playerIndex < 0 || playerIndex > 3)
        return "?";
    return std::to_string(playerIndex + 1);
}

} // namespace Birdivane
