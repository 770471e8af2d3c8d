#pragma once

#include "game/replay/MatchRecord.hpp"

#include <string>

namespace Birdivane
{

// The header an online match starts from, as its host makes it: the game's version, the
// next match's course and its content hash, the time, a fresh seed and the options
// chosen. The session fills in the seats from its lobby.
class OnlineHeader
{
public:
    // The header for the next match by `version`; its course hash stays 0 when the course
    // cannot be read (every joiner then refuses it as missing).
    static MatchRecord make(const std::string& version);
};

} // namespace Birdivane
