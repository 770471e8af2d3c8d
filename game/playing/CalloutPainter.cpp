/*
 * Draws a match's short-lived words over the picture: a crown above the leader, the callouts, then
 * a large count in the middle, each over the one before. Callouts take two passes, because a word
 * can only be moved clear once its size is known. The first pass styles and measures each text,
 * placeWords shifts the measured rectangles off the score plates and off each other, and the
 * second pass applies those shifts and draws. The texts, wanted rectangles and placed rectangles
 * share one index, so their order must stay the same.
 */
#include "game/playing/CalloutPainter.hpp"

#include "engine/GameObject.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/MatchCallouts.hpp"
#include "game/match/Player.hpp"
#include "physics/Component_HitCircle.hpp"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

sf::Color faded(sf::Color colour, float opacity)
{
    // Scales the colour's own alpha rather than replacing it, so alpha 200 at opacity 0.5 becomes
    // 100; the clamp keeps the result from exceeding the original.
    colour.a = static_cast<sf::Uint8>(std::lround(std::clamp(opacity, 0.f, 1.f) * colour.a));
    return colour;
}

sf::Color fillOf(MatchCallouts::Kind kind, const CalloutLook& look)
{
    switch (kind)
    {
    case MatchCallouts::Kind::Gained:
        return look.gained;
    case MatchCallouts::Kind::Lost:
        return look.lost;
    // Every kind but Gained and Lost lands here, so a new kind still gets a colour.
    default:
        return look.splash;
    }
}

// A three-pointed crown, its base centred on `base`.
void drawCrown(sf::RenderTarget& target, sf::Vector2f base, const CalloutLook& look)
{
    const float w = 30.f, h = 20.f;
    const sf::Vector2f points[] = {{0.f, 0.f},           {0.f, -h},         {w * 0.25f, -h * 0.45f},
                                   {w * 0.5f, -h},       {w * 0.75f, -h * 0.45f}, {w, -h},
                                   {w, 0.f}};
    sf::ConvexShape crown(7);
    for (std::size_t i = 0; i < 7; ++i)
        crown.setPoint(i, points[i]);
    crown.setFillColor(look.crown);
    crown.setOutlineColor(look.ink);
    crown.setOutlineThickness(2.f);
    // The points start at the base's left end, so half the width comes off: a base at x 100 spans
    // 85 to 115.
    crown.setPosition(std::round(base.x - w * 0.5f), std::round(base.y));
    target.draw(crown);
}

} // namespace

void CalloutPainter::draw(sf::RenderTarget& target, const MatchCallouts& callouts,
                          const std::vector<std::shared_ptr<Player>>& players, const sf::Font& font,
                          const CalloutLook& look)
{
    const sf::View& view = target.getView();
    const float viewTop = view.getCenter().y - view.getSize().y * 0.5f;
    const CalloutTiming& timing = callouts.getTiming();

    // A negative leader means no crown is drawn; the sign is tested before the cast to an unsigned
    // index.
    const int leader = callouts.getLeader();
    if (leader >= 0 && static_cast<std::size_t>(leader) < players.size())
    {
        const Player& player = *players[static_cast<std::size_t>(leader)];
        if (player.gameObject && player.hitCircle)
        {
            const float radius = player.hitCircle->getRadius();
            // Treated as the top-left corner of the ball, so adding the radius reaches its middle
            // and -4 lifts the crown's base just above it.
            const sf::Vector2f corner = player.gameObject->getPosition();
            if (std::isfinite(corner.x) && std::isfinite(corner.y))
                drawCrown(target, corner + sf::Vector2f(radius, -4.f), look);
        }
    }

    std::vector<sf::Text> words;
    std::vector<sf::FloatRect> wanted;
    for (const MatchCallouts::Callout& callout : callouts.getCallouts())
    {
        // With a life of 2, an age of 1.5 gives progress 0.75 and so opacity 0.5.
        const float progress = std::clamp(callout.age / timing.life, 0.f, 1.f);
        // Full strength for the first half of its life, then gone by its end.
        const float opacity = progress < 0.5f ? 1.f : (1.f - progress) * 2.f;
        sf::Text text(sf::String::fromUtf8(callout.text.begin(), callout.text.end()), font,
                      ReadingAids::current().scaled(look.wordSize));
        text.setStyle(sf::Text::Bold);
        text.setFillColor(faded(fillOf(callout.kind, look), opacity));
        text.setOutlineColor(faded(look.ink, opacity));
        text.setOutlineThickness(look.outline);
        // Measured only after style and outline are set, since both change the bounds.
        const sf::FloatRect bounds = text.getLocalBounds();
        // Words over a ball start above its crown, so they never hide the ball.
        const float lift = callout.kind == MatchCallouts::Kind::Gained ? look.crownRoom : 0.f;
        float bottom = callout.from.y - lift - timing.rise * progress;
        // Holds a rising word inside the view: with the view's top at 0, height 20 and bounds.top
        // 5, the bottom stops at 31.
        bottom = std::max(bottom, viewTop + bounds.height + bounds.top + 6.f);
        text.setPosition(std::round(callout.from.x - bounds.left - bounds.width * 0.5f),
                         std::round(bottom - bounds.top - bounds.height));
        wanted.push_back(text.getGlobalBounds());
        words.push_back(text);
    }
    std::vector<sf::FloatRect> plates;
    for (const auto& player : players)
        if (player && player->score)
            plates.push_back(player->score->getPlate().getGlobalBounds());
    const std::vector<sf::FloatRect> placed = placeWords(wanted, plates, viewTop, view.getCenter().y);
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // Whole-pixel shifts keep the glyphs sharp on the rounded positions set above.
        words[i].move(std::round(placed[i].left - wanted[i].left), std::round(placed[i].top - wanted[i].top));
        target.draw(words[i]);
    }

    if (callouts.getCount() > 0)
    {
        // Fades evenly from the first moment, unlike the words: a quarter of the way through
        // countShown, three quarters of countOpacity is left.
        const float opacity = look.countOpacity * (1.f - std::clamp(callouts.getCountAge() / timing.countShown, 0.f, 1.f));
        sf::Text count(std::to_string(callouts.getCount()), font, ReadingAids::current().scaled(look.countSize));
        count.setStyle(sf::Text::Bold);
        count.setFillColor(faded(look.count, opacity));
        count.setOutlineColor(faded(look.ink, opacity));
        count.setOutlineThickness(look.outline * 2.f);
        const sf::FloatRect bounds = count.getLocalBounds();
        count.setPosition(std::round(view.getCenter().x - bounds.left - bounds.width * 0.5f),
                          std::round(view.getCenter().y - bounds.top - bounds.height * 0.5f));
        target.draw(count);
    }
}

// Settles words greedily in the order given: a placed word stays put and later ones make way for
// it. Only the top changes, so a word stays centred over its starting point, and the result has
// one rectangle per wanted one.
std::vector<sf::FloatRect> CalloutPainter::placeWords(const std::vector<sf::FloatRect>& wanted,
                                                       const std::vector<sf::FloatRect>& plates, float viewTop,
                                                       float viewMiddle)
{
    constexpr float gap = 4.f;
    std::vector<sf::FloatRect> placed;
    for (sf::FloatRect word : wanted)
    {
        // A few moves settle any word among four plates and a handful of words; the bound
        // keeps a crowded corner from searching for ever.
        for (int move = 0; move < 12; ++move)
        {
            // Captures the word by reference, so each round tests where the last move left it.
            const auto meets = [&word](const sf::FloatRect& other) { return word.intersects(other); };
            const sf::FloatRect* hit = nullptr;
            bool plate = false;
            // Plates are searched before words, so a word touching both is moved off the plate
            // first.
            for (const sf::FloatRect& other : plates)
                if (!hit && meets(other))
                {
                    hit = &other;
                    plate = true;
                }
            for (const sf::FloatRect& other : placed)
                if (!hit && meets(other))
                    hit = &other;
            if (!hit)
                break;
            // Above is where words rise to, unless a plate, an earlier word or the view's
            // edge is there.
            sf::FloatRect above = word;
            above.top = hit->top - word.height - gap;
            // The spot above is checked in full before it is taken; the spot below is not, and the
            // next round deals with whatever is met there.
            bool aboveBlocked = above.top < viewTop;
            for (const sf::FloatRect& other : plates)
                aboveBlocked = aboveBlocked || above.intersects(other);
            for (const sf::FloatRect& other : placed)
                aboveBlocked = aboveBlocked || above.intersects(other);
            // A plate in the upper half pushes words down, towards the middle: with top 10 and
            // height 40, the word's top becomes 54. From a plate at 500 in the lower half, a word
            // 20 high goes up to 476 if that is free.
            const bool below = (plate && hit->top + hit->height * 0.5f < viewMiddle) || aboveBlocked;
            word.top = below ? hit->top + hit->height + gap : above.top;
        }
        placed.push_back(word);
    }
    return placed;
}

} // namespace Birdivane
