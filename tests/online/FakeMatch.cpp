/*
 * Folds each step's number, seat bits, pause flag and new computers into one running hash. Paused
 * steps are hashed and recorded but not counted, so without a pause the sums come at steps 119,
 * 239, 359. The scripted hands depend on seat and step alone, so a test can work out again what
 * was held.
 */
#include "FakeMatch.hpp"

namespace Birdivane
{

FakeMatch::FakeMatch(const MatchRecord& header)
{
    recorder.start(header);
}

std::optional<std::uint64_t> FakeMatch::step(const StepInput& input)
{
    auto mix = [this](std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte)
        {
            state ^= (value >> (8 * byte)) & 0xff;
            state *= 1099511628211ull;
        }
    };
    mix(input.step);
    for (std::uint8_t bits : input.bits)
        mix(bits);
    mix(input.paused);
    mix(input.newComputers);
    if (input.newComputers)
        taken.push_back({input.step, input.newComputers});
    recorder.step(input.bits, input.paused);
    if (input.paused || ++running % 120 != 0)
        return std::nullopt;
    // Only the sum given out and recorded is off; state itself stays true.
    const std::uint64_t sum = input.step >= astrayFrom ? state + 1 : state;
    recorder.check(sum);
    return sum;
}

std::uint8_t scriptedBits(std::size_t seat, std::uint32_t step)
{
    const std::uint32_t rhythm = 90 + 13 * static_cast<std::uint32_t>(seat);
    // Seat 1 starts 7 into a rhythm of 103, so it first lets go at step 48.
    const std::uint32_t at = (step + 7 * static_cast<std::uint32_t>(seat)) % rhythm;
    if (at < 15)
        return seat % 2 ? MatchRecord::turnLeft : MatchRecord::turnRight;
    if (at < 55)
        return MatchRecord::shoot;
    if (at == 55)
        return MatchRecord::shootLetGo;
    return 0;
}

std::array<std::uint8_t, MatchRecord::maxSeats> scriptedSeats(std::uint32_t step)
{
    std::array<std::uint8_t, MatchRecord::maxSeats> bits{};
    for (std::size_t seat = 0; seat < bits.size(); ++seat)
        bits[seat] = scriptedBits(seat, step);
    return bits;
}

} // namespace Birdivane
