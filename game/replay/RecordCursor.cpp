/*
 * Replays a record by moving two indexes forward through its events and checks, which must both be
 * in rising step order.
 */
#include "game/replay/RecordCursor.hpp"

namespace Birdivane
{

void RecordCursor::step()
{
    // The first call stays at 0, so the events of step 0 are taken too.
    if (started)
        ++current;
    started = true;
    const auto& events = record->events;
    for (; nextEvent < events.size() && events[nextEvent].step <= current; ++nextEvent)
    {
        const MatchRecord::Event& event = events[nextEvent];
        if (event.kind == MatchRecord::Event::Kind::Pause)
            paused = true;
        else if (event.kind == MatchRecord::Event::Kind::Resume)
            paused = false;
        else if (event.seat < held.size())
            held[event.seat] = event.actions;
    }
    // Passes the sums of earlier steps, so hasCheck needs to look at one entry only.
    while (nextCheck < record->checks.size() && record->checks[nextCheck].step < current)
        ++nextCheck;
}

bool RecordCursor::hasCheck() const
{
    return nextCheck < record->checks.size() && record->checks[nextCheck].step == current;
}

bool RecordCursor::checkMatches(std::uint64_t sum) const
{
    return !hasCheck() || record->checks[nextCheck].sum == sum;
}

} // namespace Birdivane
