#include "game/online/OnlineHeader.hpp"

#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"

#include <ctime>
#include <random>

namespace Birdivane
{

MatchRecord OnlineHeader::rematchOf(const MatchRecord& last)
{
    MatchRecord header;
    header.gameVersion = last.gameVersion;
    header.course = last.course;
    header.courseHash = last.courseHash;
    header.playedAt = static_cast<std::int64_t>(std::time(nullptr));
    header.seed = std::random_device{}();
    header.options = RecordedOptions::of(NextMatch::getInstance().getOptions());
    return header;
}

} // namespace Birdivane
