#pragma once

#include "game/online/StepInput.hpp"
#include "game/replay/MatchRecorder.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace Birdivane
{

// A stand-in for a match in the online tests: its state is a hash of every input it was
// stepped with, so two machines agree on it only if they ran the same inputs at the same
// steps. It keeps its record as the game does (a checksum once a second of play) and the
// steps at which seats became computers.
class FakeMatch
{
public:
    explicit FakeMatch(const MatchRecord& header);

    // One step; the state's sum once every 120 running steps.
    std::optional<std::uint64_t> step(const StepInput& input);

    // The step function for a lockstep.
    StepFunction function()
    {
        return [this](const StepInput& input) { return step(input); };
    }

    // From this step on the sums given are off by one, as a match gone its own way.
    void goAstrayAt(std::uint32_t step) { astrayFrom = step; }

    const MatchRecord& record() const { return recorder.getRecord(); }
    std::uint32_t steps() const { return recorder.getSteps(); }

    // The steps at which seats became computers, and which.
    struct Takeover
    {
        std::uint32_t step;
        std::uint8_t seats;
        bool operator==(const Takeover& o) const { return step == o.step && seats == o.seats; }
    };
    const std::vector<Takeover>& takeovers() const { return taken; }

private:
    MatchRecorder recorder;
    std::uint64_t state = 1469598103934665603ull;
    std::uint32_t running = 0;
    std::uint32_t astrayFrom = 0xffffffff;
    std::vector<Takeover> taken;
};

// What a scripted player holds on a seat at a step: turns, a charge, a let-go, a rest, at
// a rhythm of the seat's own.
std::uint8_t scriptedBits(std::size_t seat, std::uint32_t step);

// Every seat's scripted bits at a step.
std::array<std::uint8_t, MatchRecord::maxSeats> scriptedSeats(std::uint32_t step);

} // namespace Birdivane
