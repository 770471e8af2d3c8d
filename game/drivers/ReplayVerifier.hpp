#pragma once

#include "game/replay/MatchRecord.hpp"
#include "game/setup/CourseSearch.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace Birdivane
{

// Plays a recorded match again as fast as it can, undrawn and unheard (an undrawn
// MatchRun fed by a ReplayDriver), and compares the match's state with every check the
// record keeps. Needs no window, display or sound: a replay is verified on any machine
// this way.
class ReplayVerifier
{
public:
    // What playing the record again found.
    struct Outcome
    {
        // Why the record could not be played at all ("" when it was).
        std::string refusal;
        // The recorded steps played.
        std::uint32_t played = 0;
        // The checks compared, and the first step whose state differed (-1: none did).
        std::uint32_t checks = 0;
        long mismatchStep = -1;
        // Whether the clock ran out within the record.
        bool finished = false;
        // Each seat's points at the end, seat 1 first (0 for a seat nobody played).
        std::array<int, MatchRecord::maxSeats> scores{};

        // Whether the record played and every check agreed.
        bool agreed() const { return refusal.empty() && mismatchStep < 0; }
    };

    // Plays `record` as `version` on its course, found where `search` looks.
    static Outcome verify(const MatchRecord& record, const CourseSearch& search, const std::string& version);
};

} // namespace Birdivane
