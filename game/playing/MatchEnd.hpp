#pragma once

#include "game/setup/ReplayRematch.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace Birdivane
{

class Player;

// Where a match played out to its end leads. A single match goes to the victory screen
// with its standings. In a tour the course's scores are kept in the tour; before the last
// course the standings card comes next, after it the victory screen with the total
// standings and each course's winner.
class MatchEnd
{
public:
    static void finish(const std::vector<std::shared_ptr<Player>>& players);

    // The end of a match that counts in no tour (one played back from its record, the
    // watcher leaving it, or one started from a replay): the victory screen with that
    // match's standings (each seat's final points, seat 1 first), whatever tour is on,
    // and the replay's match for its rematch.
    static void finishReplay(const std::vector<std::shared_ptr<Player>>& players, const std::vector<int>& finalScores,
                             const std::optional<ReplayRematch>& rematch);

    // The end of a match watched again from the victory screen: back to that screen with
    // the standings it showed (a tour's totals and course winners stay).
    static void backToShownResult();
};

} // namespace Birdivane
