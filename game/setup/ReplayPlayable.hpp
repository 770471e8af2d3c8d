#pragma once

#include "game/replay/MatchRecord.hpp"
#include "game/setup/CourseSearch.hpp"
#include "game/setup/MatchOptions.hpp"

#include <string>

namespace Birdivane
{

// Whether a recorded match can be played back here: recorded by this version (another
// may play the same inputs another way), on a course found by its name where the search
// looks and unchanged since, by options this game knows. The playing screen and the
// verifier refuse a record with the same words.
class ReplayPlayable
{
public:
    // Where the record's course was found: the folder to build the match from, and the
    // course file below it.
    struct Course
    {
        std::string folder;
        std::string file;
    };

    // "" with the record's options in `options` and its course in `course` when it can be
    // played by `version` with a course the search finds; else the one line saying why not.
    // Only the search's folders are looked in, so whether a course "has changed" or "is
    // missing" tells nothing about files elsewhere.
    static std::string check(const MatchRecord& record, const CourseSearch& search, const std::string& version,
                             MatchOptions& options, Course& course);
};

} // namespace Birdivane
