#include "game/setup/ReplayPlayable.hpp"

#include "game/replay/ContentHash.hpp"
#include "game/replay/ReplayCourse.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/words/ShownText.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Birdivane
{

namespace
{

// The places a course of this name may be, in the order they are tried.
std::vector<ReplayPlayable::Course> placesOf(const std::string& name, const CourseSearch& search)
{
    std::vector<ReplayPlayable::Course> places;
    if (!search.courseFolder.empty())
    {
        places.push_back({search.courseFolder, name});
        places.push_back({search.courseFolder, "courses/" + name});
    }
    for (const std::string& folder : {search.besideReplay, search.quickPlayFolder, search.ownFolder})
        if (!folder.empty())
            places.push_back({folder, name});
    if (search.ownFolder.empty())
        return places;
    // A course a host sent lies in a folder of its own, laid out as in the host's folder.
    std::vector<std::string> kept;
    std::error_code error;
    const std::string received = search.ownFolder + "received/";
    for (std::filesystem::directory_iterator entry(received, error), end; !error && entry != end; entry.increment(error))
    {
        const std::string folder = entry->path().filename().string();
        if (!folder.empty() && folder[0] != '.')
            kept.push_back(received + folder + "/");
    }
    std::sort(kept.begin(), kept.end());
    for (const std::string& folder : kept)
    {
        places.push_back({folder, name});
        places.push_back({folder, "courses/" + name});
    }
    return places;
}

} // namespace

std::string ReplayPlayable::check(const MatchRecord& record, const CourseSearch& search, const std::string& version,
                                  MatchOptions& options, Course& course)
{
    if (record.gameVersion != version)
        return fillIn(fillIn(tr("replay: it was recorded by Birdivane {version}; this is Birdivane {ours}"), "version",
                             record.gameVersion),
                      "ours", version);
    // The reader took only a plain file name; checked again, as a record may come from
    // elsewhere than a file.
    if (!ReplayCourse::isFileName(record.course))
        return fillIn(tr("replay: its course {course} is not in the course folder"), "course",
                      ShownText::oneLine(record.course, 40));
    // The first file of that name with the recorded content is the course; another file of
    // the name is one that changed.
    bool seen = false;
    bool matched = false;
    for (const Course& place : placesOf(record.course, search))
    {
        std::uint64_t hash = 0;
        if (!ContentHash::ofFile(place.folder + place.file, hash))
            continue;
        seen = true;
        if (hash == record.courseHash)
        {
            course = place;
            matched = true;
            break;
        }
    }
    if (!matched)
        return fillIn(seen ? tr("replay: its course {course} has changed since the match was played")
                            : tr("replay: its course {course} is not in the course folder"),
                      "course", record.course);
    std::string optionFault;
    if (!RecordedOptions::read(record.options, options, optionFault))
        return "replay: " + optionFault;
    return "";
}

} // namespace Birdivane
