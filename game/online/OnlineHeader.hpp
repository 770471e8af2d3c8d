#pragma once

#include "game/replay/MatchRecord.hpp"

namespace Birdivane
{

// The header a rematch starts from, as its host makes it: the last match's version and
// course (by its catalogue name and content hash, as the network names courses), the
// time, a fresh seed and the options chosen now. The session fills in the seats from its
// lobby.
class OnlineHeader
{
public:
    // The header of the rematch of the match that started from `last`.
    static MatchRecord rematchOf(const MatchRecord& last);
};

} // namespace Birdivane
