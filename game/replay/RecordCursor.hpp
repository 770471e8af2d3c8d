#pragma once

#include "game/replay/MatchRecord.hpp"

#include <array>
#include <cstdint>

namespace Birdivane
{

// Plays a record's inputs back step by step: at each step, what each seat's controls read
// and whether the match stands paused, as they were when it was recorded; and whether the
// state's checksum there agrees with the recorded one.
class RecordCursor
{
public:
    // Starts at step 0 of the record, which must outlive the cursor.
    explicit RecordCursor(const MatchRecord& record) : record(&record) {}

    // Moves to the next step (the first call moves to step 0) and takes its events.
    void step();

    // The step the cursor stands on.
    std::uint32_t getStep() const { return current; }

    // How many steps have been played: none before the first call to step.
    std::uint32_t played() const { return started ? current + 1 : 0; }

    // Whether the record's steps are all played.
    bool isDone() const { return started && current + 1 >= record->steps; }

    // The bits a seat's controls read at this step; 0 for a seat the record lacks.
    std::uint8_t seatBits(std::size_t seat) const { return seat < held.size() ? held[seat] : 0; }

    // Whether the match stands paused at this step.
    bool isPaused() const { return paused; }

    // Whether a checksum was recorded at this step.
    bool hasCheck() const;

    // Whether the state's checksum at this step is the recorded one (true where none was
    // recorded).
    bool checkMatches(std::uint64_t sum) const;

private:
    const MatchRecord* record;
    bool started = false;
    std::uint32_t current = 0;
    std::size_t nextEvent = 0;
    std::size_t nextCheck = 0;
    std::array<std::uint8_t, MatchRecord::maxSeats> held{};
    bool paused = false;
};

} // namespace Birdivane
