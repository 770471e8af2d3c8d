#pragma once

#include "game/match/CalloutWords.hpp"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Birdivane
{

class Player;

// How long the callouts stay and how they move.
struct CalloutTiming
{
    // A callout rises this far (pixels) over its life and fades out in its last part.
    float life = 1.3f;
    float rise = 56.f;
    // Points gained are told once this many have gathered, or once the gain pauses this
    // long (a ball that left the zone with fewer).
    long long pointsPerCallout = 10;
    float gainPause = 0.4f;
    // The last seconds are counted out from this many; each number shows this long.
    int countedSeconds = 10;
    float countShown = 0.8f;
    // At most this many callouts at once; the oldest gives way.
    std::size_t mostShown = 16;
};

// The captions of a match's event sounds, shown where each happened: points rising from a
// ball in the goal zone, "Splash!" and the points lost where a ball fell in the water, a
// crown over the ball of the player who leads alone, and the last ten seconds as a large
// count. Like MatchSounds, it listens to the match once per step and never changes it;
// what it keeps is drawn by the playing screen.
class MatchCallouts
{
public:
    enum class Kind
    {
        Gained,
        Lost,
        Splash
    };

    struct Callout
    {
        Kind kind;
        std::string text;
        // Where it starts, in the picture: above the ball, or at the splash.
        sf::Vector2f from;
        float age = 0.f;
    };

    explicit MatchCallouts(CalloutWords words = {}, CalloutTiming timing = {});

    // Forgets every callout and remembers the players' scores and places.
    void start(const std::vector<std::shared_ptr<Player>>& players);

    // Ages the callouts by `deltaTime` and adds those of what happened since the last call.
    void listen(const std::vector<std::shared_ptr<Player>>& players, int remainingTime, float deltaTime);

    const std::vector<Callout>& getCallouts() const { return callouts; }

    // The index (in the players given) of the player who leads alone with at least a
    // point, or -1.
    int getLeader() const { return leader; }

    // The second being counted out (1 to 10), or 0 when none is.
    int getCount() const { return count; }

    // How long the current count has shown, in seconds.
    float getCountAge() const { return countAge; }

    const CalloutTiming& getTiming() const { return timing; }

private:
    struct Seen
    {
        long long points = 0;
        bool inWater = false;
        sf::Vector2f centre;
        long long gathered = 0;
        float sinceGain = 0.f;
    };

    void add(Kind kind, const std::string& text, sf::Vector2f from);

    CalloutWords words;
    CalloutTiming timing;
    std::vector<Seen> seen;
    std::vector<Callout> callouts;
    int leader = -1;
    int count = 0;
    float countAge = 0.f;
    int lastRemaining = -1;
};

} // namespace Birdivane
