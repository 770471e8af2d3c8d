#pragma once

#include "game/playing/StartCard.hpp"

#include <memory>
#include <string>
#include <vector>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

class MatchPhases;
class Player;

// What the playing screen draws over the course outside of play: the "who is who" start
// card (the match's rules in a line, each player's ball colour, name, keys and any
// handicap), the big 3-2-1 and "Go!", and the dimmed field behind the pause panel.
class MatchOverlay
{
public:
    // Draws what the phase calls for on the target, in the target's view coordinates.
    // `rules` is the start card's line under its title (the length, options that differ
    // from a plain match, the course of a tour).
    static void draw(sf::RenderTarget& target, const MatchPhases& phases,
                     const std::vector<std::shared_ptr<Player>>& players, const std::string& rules,
                     const sf::Font& font);

    // One player's keys as the start card shows them: "shoot T" and "turn F / H".
    static std::string shootKeys(int playerIndex);
    static std::string turnKeys(int playerIndex);

    // The start card for these players laid out around `centre` in a view `viewWidth`
    // wide: its columns as wide as their longest text, the whole card shrinking to stay
    // in the view, the lines of rules and of pausing shrinking to stay on the card.
    static StartCard layOutStartCard(sf::Vector2f centre, float viewWidth,
                                     const std::vector<std::shared_ptr<Player>>& players, const std::string& rules,
                                     const sf::Font& font);

private:
    static void drawStartCard(sf::RenderTarget& target, const std::vector<std::shared_ptr<Player>>& players,
                              const std::string& rules, const sf::Font& font);
    static void drawBigWord(sf::RenderTarget& target, const std::string& word, const sf::Font& font);
    static void dim(sf::RenderTarget& target);
};

} // namespace Birdivane
