/*
 * Builds one text from a tour's results: each course's scores are ranked on their own, and the
 * names in first place are joined into the words after the course's name.
 */
#include "game/victory/TourPodium.hpp"

#include "game/victory/FinalStandings.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

namespace Birdivane
{

std::string TourPodium::courseWinners(const Tour& tour)
{
    const std::size_t perLine = tour.getResults().size() > 3 ? 2 : 1;
    std::string text;
    std::size_t onLine = 0;
    for (const Tour::CourseResult& result : tour.getResults())
    {
        std::vector<FinalStandings::Score> scores;
        for (const Tour::Score& score : result.scores)
            scores.push_back({score.name, score.points});
        const FinalStandings standings(scores);
        // Ties grow one name at a time: A, B and C sharing rank 1 give "A", then "A and B", then
        // "A and B and C".
        std::string winners;
        if (standings.nobodyScored())
            winners = tr("nobody scored");
        else
            for (const StandingEntry& entry : standings.getEntries())
                if (entry.rank == 1)
                    winners = winners.empty() ? entry.name
                                              : fillIn(fillIn(tr("{names} and {name}"), "names", winners), "name", entry.name);
        text += (onLine == 0 ? "" : "     ") + result.course + ": " + winners;
        onLine = (onLine + 1) % perLine;
        if (onLine == 0)
            text += "\n";
    }
    // A newline is added only where it is missing, so the removal below takes off exactly one and
    // never a letter.
    if (!text.empty() && text.back() != '\n')
        text += "\n";
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace Birdivane
