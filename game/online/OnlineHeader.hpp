#pragma once

#include "game/replay/MatchRecord.hpp"

#include <cstdint>
#include <string>

namespace Birdivane
{

// The header an online match starts from, as its host makes it: the game's version, the
// course (by its catalogue name and content hash, as the network names courses), the
// time, the seed and the options chosen now. The session fills in the seats from its
// lobby.
class OnlineHeader
{
public:
    // The header of a match by `version` on this course, played now from `seed`.
    static MatchRecord make(const std::string& version, const std::string& course, std::uint64_t courseHash,
                            std::uint64_t seed);

    // The header of the rematch of the match that started from `last`: its version and
    // course, a fresh seed.
    static MatchRecord rematchOf(const MatchRecord& last);
};

} // namespace Birdivane
