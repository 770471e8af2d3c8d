#include "game/victory/TourPodium.hpp"

#include "game/victory/FinalStandings.hpp"

namespace Birdivane
{

std::string TourPodium::courseWinners(const Tour& tour)
{
    std::string text;
    for (const Tour::CourseResult& result : tour.getResults())
    {
        std::vector<FinalStandings::Score> scores;
        for (const Tour::Score& score : result.scores)
            scores.push_back({score.name, score.points});
        const FinalStandings standings(scores);
        std::string winners;
        if (standings.nobodyScored())
            winners = "nobody scored";
        else
            for (const StandingEntry& entry : standings.getEntries())
                if (entry.rank == 1)
                    winners += (winners.empty() ? "" : " and ") + entry.name;
        text += result.course + ": " + winners + "\n";
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace Birdivane
