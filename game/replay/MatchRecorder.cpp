/*
 * Reduces step-by-step readings to a list of changes: step compares the seats' bits and the pause
 * flag with those last stored and appends an event only where they differ, working from the
 * baseline start sets, with nothing held and the match running.
 */
#include "game/replay/MatchRecorder.hpp"

#include <algorithm>

namespace Birdivane
{

void MatchRecorder::start(MatchRecord header)
{
    record = std::move(header);
    record.steps = 0;
    record.events.clear();
    record.checks.clear();
    held.fill(0);
    paused = false;
}

void MatchRecorder::step(const std::array<std::uint8_t, MatchRecord::maxSeats>& seatBits, bool nowPaused)
{
    const std::uint32_t at = record.steps;
    if (nowPaused != paused)
    {
        record.events.push_back({at, nowPaused ? MatchRecord::Event::Kind::Pause : MatchRecord::Event::Kind::Resume,
                                 0, 0});
        paused = nowPaused;
    }
    const std::size_t seats = std::min(record.seats.size(), seatBits.size());
    for (std::size_t seat = 0; seat < seats; ++seat)
    {
        const std::uint8_t bits = seatBits[seat] & MatchRecord::allActions;
        if (bits == held[seat])
            continue;
        record.events.push_back({at, MatchRecord::Event::Kind::Actions, static_cast<std::uint8_t>(seat), bits});
        held[seat] = bits;
    }
    ++record.steps;
}

void MatchRecorder::check(std::uint64_t sum)
{
    // The step just told is already counted, so after the first one steps is 1 and the sum belongs
    // to step 0.
    if (record.steps > 0)
        record.checks.push_back({record.steps - 1, sum});
}

} // namespace Birdivane
