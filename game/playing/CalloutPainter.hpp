#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <memory>
#include <vector>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

class MatchCallouts;
class Player;

// How the callouts look: bold words with a thick dark outline, so they read over grass,
// sand, water, snow and road alike.
struct CalloutLook
{
    unsigned wordSize = 46;
    unsigned countSize = 300;
    float outline = 4.f;
    sf::Color ink = sf::Color(30, 22, 14);
    sf::Color gained = sf::Color(255, 228, 92);
    sf::Color lost = sf::Color(255, 150, 140);
    sf::Color splash = sf::Color(225, 244, 255);
    sf::Color count = sf::Color(245, 236, 208);
    // The count is see-through even when it appears, so the balls under it still show.
    float countOpacity = 0.75f;
    // Room above a ball for its crown; the words rise from above it.
    float crownRoom = 30.f;
    sf::Color crown = sf::Color(255, 204, 40);
};

// Draws a match's callouts: the words where they happened, the crown over the leader's
// ball and the count of the last seconds. A few texts and one small shape a frame, no
// full-screen pass.
class CalloutPainter
{
public:
    // Draws the crown, every callout and the count on the target's view.
    static void draw(sf::RenderTarget& target, const MatchCallouts& callouts,
                     const std::vector<std::shared_ptr<Player>>& players, const sf::Font& font,
                     const CalloutLook& look = {});

    // Where words wanted at `wanted` (oldest first) go so that none covers a score plate or
    // an earlier word: a word meeting a plate in the upper half of the view goes below it,
    // any other meeting goes above; none rises past `viewTop`.
    static std::vector<sf::FloatRect> placeWords(const std::vector<sf::FloatRect>& wanted,
                                                 const std::vector<sf::FloatRect>& plates, float viewTop,
                                                 float viewMiddle);
};

} // namespace Birdivane
