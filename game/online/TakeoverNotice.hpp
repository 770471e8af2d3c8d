#pragma once

#include "game/replay/MatchRecord.hpp"

#include <cstdint>
#include <string>

namespace Birdivane
{

// What every machine of an online match shows when a machine drops out of it, in the
// language in force: whose inputs it waits for, who dropped (its seats' names, as the
// match's header has them, the same on every machine) and that the host's computers play
// on, and the seat's name from then on; and why the match ended on a machine that was
// dropped or lost its host.
class TakeoverNotice
{
public:
    // The notice for the seats (a bit each) that became the host's computers.
    static std::string text(const MatchRecord& header, std::uint8_t seats);

    // A seat's name once a computer plays it for a machine that dropped out, as the
    // scores and the standings show it.
    static std::string computerName(const std::string& name);

    // What shows while the match waits for the inputs of the seats (a bit each) of a
    // machine that fell silent, before it is dropped.
    static std::string waiting(const MatchRecord& header, std::uint8_t seats);

    // The lockstep's reason for ending (Lockstep::getEndReason) in the language in force;
    // a reason it does not know is shown as it is.
    static std::string endReason(const std::string& english);
};

} // namespace Birdivane
