/*
 * Turns the changes between two steps into short-lived captions, a lone leader and a final count.
 * start() takes the baseline, then listen() compares each player's points and water state with
 * what it saw last and stores the new values for the next call. Players are matched by index, so
 * their order must stay the same between calls.
 */
#include "game/match/MatchCallouts.hpp"

#include "engine/GameObject.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "game/match/PlayerReadings.hpp"
#include "game/words/Words.hpp"
#include "physics/Component_HitCircle.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

// The top of the ball, where what it earns rises from; the last known place when the
// ball has none that is finite.
sf::Vector2f ballTop(const Player& player, sf::Vector2f known)
{
    if (!player.gameObject || !player.hitCircle)
        return known;
    const float radius = player.hitCircle->getRadius();
    const sf::Vector2f corner = player.gameObject->getPosition();
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(radius))
        return known;
    // The object's position is the top-left corner of the ball's box: a corner at (100, 200) with
    // radius 16 gives (116, 200).
    return corner + sf::Vector2f(radius, 0.f);
}

} // namespace

MatchCallouts::MatchCallouts(CalloutWords words, CalloutTiming timing) : words(std::move(words)), timing(timing) {}

void MatchCallouts::start(const std::vector<std::shared_ptr<Player>>& players)
{
    callouts.clear();
    seen.assign(players.size(), Seen());
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        // Points already held count as seen, so the first listen() does not tell them as gains.
        seen[i].points = wholePoints(*players[i]);
        seen[i].inWater = isBackFromWater(*players[i]);
        seen[i].centre = ballTop(*players[i], sf::Vector2f());
    }
    leader = -1;
    count = 0;
    countAge = 0.f;
    lastRemaining = -1;
}

void MatchCallouts::add(Kind kind, const std::string& text, sf::Vector2f from)
{
    // New callouts go to the back, so the front one is the oldest.
    if (callouts.size() >= timing.mostShown)
        callouts.erase(callouts.begin());
    callouts.push_back({kind, text, from, 0.f});
}

void MatchCallouts::listen(const std::vector<std::shared_ptr<Player>>& players, int remainingTime, float deltaTime)
{
    // A negative or non-finite frame time counts as 0: nothing ages, but events are still told.
    const float step = std::isfinite(deltaTime) && deltaTime > 0.f ? deltaTime : 0.f;
    for (Callout& callout : callouts)
        callout.age += step;
    callouts.erase(std::remove_if(callouts.begin(), callouts.end(),
                                  [this](const Callout& c) { return c.age >= timing.life; }),
                   callouts.end());

    seen.resize(players.size());
    long long best = 0;
    int bestCount = 0;
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        const Player& player = *players[i];
        Seen& was = seen[i];
        const long long points = wholePoints(player);
        const bool inWater = isBackFromWater(player);
        if (inWater && !was.inWater)
        {
            // Told where the ball fell in, which is where it was a step ago: it is back on
            // its tee by now. Points gathered but not yet told are lost with it.
            add(Kind::Splash, tr(words.splash), was.centre);
            if (points < was.points)
                add(Kind::Lost, CalloutWords::withPoints(tr(words.lost), was.points - points),
                    was.centre + sf::Vector2f(0.f, 40.f));
            was.gathered = 0;
        }
        else if (points > was.points)
        {
            was.gathered += points - was.points;
            was.sinceGain = 0.f;
        }
        else
            was.sinceGain += step;

        const sf::Vector2f top = ballTop(player, was.centre);
        // With the default timing, quick gains of 4, 4 and 4 are told as one 12, on passing 10; a
        // lone 3 waits until 0.4 seconds have gone by without a gain.
        if (was.gathered >= timing.pointsPerCallout || (was.gathered > 0 && was.sinceGain >= timing.gainPause))
        {
            add(Kind::Gained, CalloutWords::withPoints(tr(words.gained), was.gathered), top);
            was.gathered = 0;
        }
        was.points = points;
        was.inWater = inWater;
        was.centre = top;

        // Points of 5, 8 and 8 make the second player leader, then raise bestCount to 2, so nobody
        // leads. With everyone at 0, bestCount stays 0 and again nobody does.
        if (points > best)
        {
            best = points;
            bestCount = 1;
            leader = static_cast<int>(i);
        }
        else if (points == best && points > 0)
            ++bestCount;
    }
    if (bestCount != 1)
        leader = -1;

    // Each of the last seconds shows as it begins; the count ends at 0.
    if (remainingTime != lastRemaining)
    {
        // lastRemaining is -1 on the first call after start(), so the time a match opens with is
        // not counted out, even when it is within the last seconds.
        count = remainingTime >= 1 && remainingTime <= timing.countedSeconds && lastRemaining != -1 ? remainingTime : 0;
        countAge = 0.f;
    }
    else
        countAge += step;
    if (countAge >= timing.countShown)
        count = 0;
    lastRemaining = remainingTime;
}

} // namespace Birdivane
