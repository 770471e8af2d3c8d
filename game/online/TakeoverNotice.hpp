#pragma once

#include "game/replay/MatchRecord.hpp"

#include <cstdint>
#include <string>

namespace Birdivane
{

// What every machine of an online match shows when a machine drops out of it, in the
// language in force: who dropped (its seats' names, as the match's header has them, the
// same on every machine) and that the host's computers play on; and why the match ended
// on a machine that was dropped or lost its host.
class TakeoverNotice
{
public:
    // The notice for the seats (a bit each) that became the host's computers.
    static std::string text(const MatchRecord& header, std::uint8_t seats);

    // The lockstep's reason for ending (Lockstep::getEndReason) in the language in force;
    // a reason it does not know is shown as it is.
    static std::string endReason(const std::string& english);
};

} // namespace Birdivane
