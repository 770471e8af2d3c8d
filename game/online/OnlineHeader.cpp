#include "game/online/OnlineHeader.hpp"

#include "game/replay/ContentHash.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"

#include <ctime>
#include <random>

namespace Birdivane
{

MatchRecord OnlineHeader::make(const std::string& version)
{
    const NextMatch& next = NextMatch::getInstance();
    MatchRecord header;
    header.gameVersion = version;
    header.course = next.getCourseFile();
    ContentHash::ofFile(next.getCourseFolder() + next.getCourseFile(), header.courseHash);
    header.playedAt = static_cast<std::int64_t>(std::time(nullptr));
    header.seed = std::random_device{}();
    header.options = RecordedOptions::of(next.getOptions());
    return header;
}

} // namespace Birdivane
