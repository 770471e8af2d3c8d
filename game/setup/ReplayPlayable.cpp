#include "game/setup/ReplayPlayable.hpp"

#include "game/replay/ContentHash.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <cstdint>

namespace Birdivane
{

std::string ReplayPlayable::check(const MatchRecord& record, const std::string& courseFolder,
                                  const std::string& version, MatchOptions& options)
{
    if (record.gameVersion != version)
        return fillIn(fillIn(tr("replay: it was recorded by Birdivane {version}; this is Birdivane {ours}"), "version",
                             record.gameVersion),
                      "ours", version);
    std::uint64_t hash = 0;
    if (!ContentHash::ofFile(courseFolder + record.course, hash))
        return fillIn(tr("replay: its course {course} is not in the course folder"), "course", record.course);
    if (hash != record.courseHash)
        return fillIn(tr("replay: its course {course} has changed since the match was played"), "course",
                      record.course);
    std::string optionFault;
    if (!RecordedOptions::read(record.options, options, optionFault))
        return "replay: " + optionFault;
    return "";
}

} // namespace Birdivane
