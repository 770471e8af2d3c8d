/*
 * Ranks the players once, in the constructor, and words the outcome from that ranking. Scores
 * become whole points, are sorted best first and then given ranks and tie marks. Everything else
 * reads the sorted entries: the first one alone decides whether anybody scored and whether the top
 * is shared, and the table text is built from the same rows the columns use.
 */
#include "game/victory/FinalStandings.hpp"

#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

std::string ordinal(int rank)
{
    // The last two digits are looked at first because 11, 12 and 13 take "th" whatever their last
    // digit: 21 gives "21st", but 111 gives "111th".
    const int lastTwo = rank % 100;
    const int last = rank % 10;
    const char* pattern = N_("{rank}th");
    if (lastTwo < 11 || lastTwo > 13)
        pattern = last == 1 ? N_("{rank}st") : last == 2 ? N_("{rank}nd") : last == 3 ? N_("{rank}rd") : N_("{rank}th");
    return fillIn(tr(pattern), "rank", std::to_string(rank));
}

} // namespace

long long FinalStandings::wholePoints(float value)
{
    // Tested before the cast, as clamp lets a NaN through and converting that to an integer is
    // undefined. The limits of 1e15 fit a long long.
    if (!std::isfinite(value))
        return 0;
    return static_cast<long long>(std::clamp(std::trunc(value), -1e15f, 1e15f));
}

FinalStandings::FinalStandings(const std::vector<Score>& scores)
{
    for (const Score& score : scores)
        entries.push_back({score.name, wholePoints(score.value), 1, false, score.player});
    // A stable sort, so players with equal points stay in the order they were given.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StandingEntry& a, const StandingEntry& b) { return a.points > b.points; });
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const bool sameAsBefore = i > 0 && entries[i].points == entries[i - 1].points;
        // A tie takes the rank above it, and the next player counts everyone before: points 9, 9,
        // 4 give ranks 1, 1, 3.
        entries[i].rank = sameAsBefore ? entries[i - 1].rank : static_cast<int>(i) + 1;
        // The entry before is marked too, since it could not know of the tie when its own turn
        // came.
        if (sameAsBefore)
            entries[i].tied = entries[i - 1].tied = true;
    }
}

bool FinalStandings::nobodyScored() const
{
    // Sorted best first, so the front entry speaks for all; zero and negative points both count as
    // not scoring.
    return entries.empty() || entries.front().points < 1;
}

bool FinalStandings::isTie() const
{
    return !nobodyScored() && entries.front().tied;
}

std::string FinalStandings::title() const
{
    return nobodyScored() ? tr("Nobody scored") : tr("Congratulations");
}

std::string FinalStandings::subtitle() const
{
    if (nobodyScored())
        return tr("No Birdivane this time - try a rematch!");
    if (isTie())
        return tr("A tie! You share the Birdivane!");
    return tr("You are the Birdivane!");
}

std::string FinalStandings::winnerNames() const
{
    // Equal points keep player order in the ranking, so the first place lists in it too.
    std::string text;
    for (const StandingEntry& entry : entries)
        if (entry.rank == 1)
            text += entry.name + "\n";
    // Drops the newline after the last name; with no entries there is none to drop.
    if (!text.empty())
        text.pop_back();
    return text;
}

std::vector<FinalStandings::Row> FinalStandings::rows() const
{
    // With nobody scoring there is nothing to rank: the players are listed in order.
    const bool ranked = !nobodyScored();
    std::vector<Row> table;
    for (const StandingEntry& entry : entries)
    {
        Row row;
        if (ranked)
            row.place = entry.tied ? fillIn(tr("{place} (tie)"), "place", ordinal(entry.rank)) : ordinal(entry.rank);
        row.name = entry.name;
        // Just 1 takes the singular; 0 and negative points use the plural.
        row.points = fillIn(entry.points == 1 ? tr("{points} point") : tr("{points} points"), "points",
                            std::to_string(entry.points));
        row.player = entry.player;
        table.push_back(row);
    }
    return table;
}

std::string FinalStandings::table() const
{
    std::string text;
    for (const Row& row : rows())
        text += (row.place.empty() ? "" : row.place + "   ") + row.name + "   " + row.points + "\n";
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace Birdivane
