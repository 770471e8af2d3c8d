#pragma once

#include "game/replay/MatchRecord.hpp"
#include "game/setup/MatchOptions.hpp"

#include <string>

namespace Birdivane
{

// Whether a recorded match can be played back here: recorded by this version (another
// may play the same inputs another way), on a course that is in the course folder and
// unchanged since, by options this game knows. The playing screen and the verifier refuse
// a record with the same words.
class ReplayPlayable
{
public:
    // "" with the record's options in `options` when it can be played from `courseFolder`
    // (ending in a slash) by `version`; else the one line saying why not.
    static std::string check(const MatchRecord& record, const std::string& courseFolder, const std::string& version,
                             MatchOptions& options);
};

} // namespace Birdivane
