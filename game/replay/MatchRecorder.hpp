#pragma once

#include "game/replay/MatchRecord.hpp"

#include <array>
#include <cstdint>

namespace Birdivane
{

// Writes a match into a record as it is played: told at every step what each seat's
// controls read and whether the match is paused, it keeps only the changes; told the
// match state's checksum, it keeps that too.
class MatchRecorder
{
public:
    // Starts a record of the match described by the header (everything but its steps,
    // events and checks, which the recorder fills).
    void start(MatchRecord header);

    // One step: the bits each seat's controls read at it (MatchRecord's action bits, seat
    // 1 first; seats past the record's are ignored) and whether the match stands paused.
    void step(const std::array<std::uint8_t, MatchRecord::maxSeats>& seatBits, bool paused);

    // The match state's checksum at the step just told.
    void check(std::uint64_t sum);

    // The steps told so far.
    std::uint32_t getSteps() const { return record.steps; }

    // The record so far, with the seats' final scores set by the caller when it ends.
    const MatchRecord& getRecord() const { return record; }

private:
    MatchRecord record;
    std::array<std::uint8_t, MatchRecord::maxSeats> held{};
    bool paused = false;
};

} // namespace Birdivane
