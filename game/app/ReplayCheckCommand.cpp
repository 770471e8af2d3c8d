#include "game/app/ReplayCheckCommand.hpp"


#include "game/app/BuildVersion.hpp"
#include "game/drivers/ReplayVerifier.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <algorithm>
#include <string>
#include <vector>
#include <ostream>

namespace Birdivane
{

namespace
{

// The status of a replay that could not be read or played, or went another way.
constexpr int disagreed = 1;

void printStandings(const MatchRecord& record, const ReplayVerifier::Outcome& outcome, std::ostream& out)
{
    std::vector<std::size_t> seats;
    for (std::size_t seat = 0; seat < record.seats.size() && seat < outcome.scores.size(); ++seat)
        if (record.seats[seat].kind != MatchRecord::Seat::Kind::Off)
            seats.push_back(seat);
    // Most points first; a tie keeps the seats' order.
    std::stable_sort(seats.begin(), seats.end(),
                     [&](std::size_t a, std::size_t b) { return outcome.scores[a] > outcome.scores[b]; });
    for (std::size_t place = 0; place < seats.size(); ++place)
    {
        const std::size_t seat = seats[place];
        out << place + 1 << ". " << record.seats[seat].name << "  " << outcome.scores[seat] << "\n";
    }
}

// Whether the points at the end are the ones the record kept (a record of a match that
// did not end keeps none).
bool scoresAsRecorded(const MatchRecord& record, const ReplayVerifier::Outcome& outcome)
{
    if (!outcome.finished)
        return true;
    for (std::size_t seat = 0; seat < record.seats.size() && seat < outcome.scores.size(); ++seat)
        if (record.seats[seat].kind != MatchRecord::Seat::Kind::Off && record.seats[seat].finalScore != outcome.scores[seat])
            return false;
    return true;
}

} // namespace

int ReplayCheckCommand::run(const std::string& file, const std::string& courseFolder, std::ostream& out,
                            std::ostream& err)
{
    MatchRecord record;
    std::string refusal;
    if (!ReplayFile::load(file, record, refusal))
    {
        err << "birdivane: " << fillIn(tr("cannot play this replay: {reason}"), "reason", refusal) << std::endl;
        return disagreed;
    }
    // The course is looked for in the course folders and beside the replay, where a map
    // maker's quick-played map travels with its replays.
    CourseSearch search;
    search.courseFolder = courseFolder;
    search.ownFolder = CourseSearch::playerCourses();
    search.besideReplay = CourseSearch::folderOf(file);
    const ReplayVerifier::Outcome outcome = ReplayVerifier::verify(record, search, BuildVersion::version);
    if (!outcome.refusal.empty())
    {
        err << "birdivane: " << fillIn(fillIn(tr("cannot play {file}: {reason}"), "file", file), "reason", outcome.refusal)
            << std::endl;
        return disagreed;
    }
    out << fillIn(fillIn(fillIn(tr("{file}: {course}, {steps} steps played"), "file", file), "course", record.course),
                  "steps", std::to_string(outcome.played))
        << "\n";
    printStandings(record, outcome, out);
    const bool scoresAgree = scoresAsRecorded(record, outcome);
    if (outcome.agreed() && scoresAgree)
    {
        out << fillIn(tr("All {count} checks agreed."), "count", std::to_string(outcome.checks))
            << std::endl;
        return 0;
    }
    if (outcome.mismatchStep >= 0)
        out << fillIn(tr("The match went another way than recorded at step {step}."), "step",
                      std::to_string(outcome.mismatchStep))
            << std::endl;
    if (!scoresAgree)
        out << tr("The final points are not the recorded ones.") << std::endl;
    return disagreed;
}

} // namespace Birdivane
