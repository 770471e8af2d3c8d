#pragma once

#include <array>
#include <cstdint>

namespace Birdivane
{

// How many messages from the network were dropped, by why. A bad message never stops
// the match; it is thrown away and counted here, so a test (or a curious player) can see
// that it came and was refused.
class DropCounts
{
public:
    enum class Reason : std::uint8_t
    {
        Malformed,  // cut short, too long for its kind, bytes after its end
        TooLarge,   // larger than any message may be
        UnknownKind,
        OutOfRange, // a seat, machine, bit, count or text outside what the game knows
        Unexpected, // a kind this machine does not take now, or from this sender
        StepWindow, // steps not following on, far behind or far ahead
        NotOwner,   // inputs for a seat the sender does not own
        Flood,      // more messages in a second than a machine ever needs
        Count
    };

    // Counts one dropped message.
    void add(Reason reason) { ++counts[static_cast<std::size_t>(reason)]; }

    // How many were dropped for a reason.
    std::uint64_t of(Reason reason) const { return counts[static_cast<std::size_t>(reason)]; }

    // How many were dropped in all.
    std::uint64_t total() const
    {
        std::uint64_t sum = 0;
        for (std::uint64_t count : counts)
            sum += count;
        return sum;
    }

private:
    std::array<std::uint64_t, static_cast<std::size_t>(Reason::Count)> counts{};
};

} // namespace Birdivane
