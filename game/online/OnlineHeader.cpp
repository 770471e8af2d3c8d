/*
 * Builds a match's record header from the caller's values, the current clock and the options
 * NextMatch holds at the moment of the call.
 */
#include "game/online/OnlineHeader.hpp"

#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"

#include <ctime>
#include <random>

namespace Birdivane
{

MatchRecord OnlineHeader::make(const std::string& version, const std::string& course, std::uint64_t courseHash,
                               std::uint64_t seed)
{
    MatchRecord header;
    header.gameVersion = version;
    header.course = course;
    header.courseHash = courseHash;
    header.playedAt = static_cast<std::int64_t>(std::time(nullptr));
    header.seed = seed;
    header.options = RecordedOptions::of(NextMatch::getInstance().getOptions());
    return header;
}

MatchRecord OnlineHeader::rematchOf(const MatchRecord& last)
{
    // Only the version and course carry over: options are read afresh, so last.options has no
    // effect here.
    return make(last.gameVersion, last.course, last.courseHash, std::random_device{}());
}

} // namespace Birdivane
