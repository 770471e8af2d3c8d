#pragma once

#include <memory>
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

    // The end of a match played back from its record, or the watcher leaving it: the
    // victory screen with that match's standings (each seat's final points, seat 1 first),
    // whatever tour is on (a replay counts in none).
    static void finishReplay(const std::vector<std::shared_ptr<Player>>& players, const std::vector<int>& finalScores);
};

} // namespace Birdivane
