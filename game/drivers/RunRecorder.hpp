#pragma once

#include "game/replay/MatchRecorder.hpp"

#include <array>
#include <cstdint>

namespace Birdivane
{

class MatchRun;

// A played match's record, taken where its inputs are delivered: each step the seats'
// controls as the match reads them and its pause, once a second the state's checksum,
// and at the end the final points, after which it is kept for "Watch again" and on the
// shelf of replays. Local and online matches are recorded the same way.
class RunRecorder
{
public:
    // Starts the record of a match described by `header`.
    void start(MatchRecord header) { recorder.start(std::move(header)); }

    // The step's seats' controls and pause, as the run reads them now.
    void step(MatchRun& run);

    // The match state's checksum at the step just told.
    void check(std::uint64_t sum) { recorder.check(sum); }

    // The record with these final points, kept on the shelf (when the user's folder is
    // known) and as the last match's record.
    void keep(const std::array<int, MatchRecord::maxSeats>& scores);

    // The record so far.
    const MatchRecord& getRecord() const { return recorder.getRecord(); }

private:
    MatchRecorder recorder;
};

} // namespace Birdivane
