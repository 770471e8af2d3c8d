#pragma once

#include <string>
#include <vector>

namespace Birdivane
{

// One player's line in the final standings.
struct StandingEntry
{
    std::string name;
    // Whole points, as the score display shows them.
    long long points = 0;
    // 1 for the best; players with the same points share a rank.
    int rank = 1;
    // Whether another player has the same rank.
    bool tied = false;
    // The player's seat (0 to 3), whose badge stands before the line; -1 when unknown.
    int player = -1;
};

// The final result of a match as the victory screen tells it: every player ranked by
// whole points (ties share a rank, in player order), and the words for the three cases a
// match can end in: one winner, a tie for first, and a match in which nobody scored.
class FinalStandings
{
public:
    // A player's name and score, in player order.
    struct Score
    {
        std::string name;
        float value;
        // The player's seat (0 to 3), or -1.
        int player = -1;
    };

    // Whole points of a score, cut towards zero as the score display does; a broken value
    // counts as none.
    static long long wholePoints(float value);

    // No players: nobody scored.
    FinalStandings() = default;

    // Ranks the scores; fractions are cut off, as on the score display.
    explicit FinalStandings(const std::vector<Score>& scores);

    // The players, best first; equal points keep player order.
    const std::vector<StandingEntry>& getEntries() const { return entries; }

    // Whether no player reached a whole point.
    bool nobodyScored() const;

    // Whether two or more players share the first place with at least a point.
    bool isTie() const;

    // The line above the winners: "Congratulations", or "Nobody scored".
    std::string title() const;

    // The line below the winners: "You are the Birdivane!", a shared crown for a tie,
    // or an invitation to try again when nobody scored.
    std::string subtitle() const;

    // The names of the players in first place, one per line in player order; everybody
    // when nobody reached a whole point.
    std::string winnerNames() const;

    // One player's row as the columns show it: the place ("" when nobody scored), the name
    // and the points.
    struct Row
    {
        std::string place;
        std::string name;
        std::string points;
        int player = -1;
    };

    // The rows of the table, best first.
    std::vector<Row> rows() const;

    // One line per player, best first: "1st   player2   42 points", ties marked "(tie)";
    // without ranks when nobody scored.
    std::string table() const;

private:
    std::vector<StandingEntry> entries;
};

} // namespace Birdivane
