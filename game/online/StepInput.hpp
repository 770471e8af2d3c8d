#pragma once

#include "game/replay/MatchRecord.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace Birdivane
{

// Everything a step of an online match is run from, the same on every machine: what each
// seat holds, whether the match stands paused, and which seats became the host's computer
// players at this step (a machine left).
struct StepInput
{
    std::uint32_t step = 0;
    std::array<std::uint8_t, MatchRecord::maxSeats> bits{};
    bool paused = false;
    std::uint8_t newComputers = 0; // a bit per seat
};

// Runs one step of the match and gives the state's checksum when the match takes one
// there (the game: once a second of play), nothing otherwise.
using StepFunction = std::function<std::optional<std::uint64_t>(const StepInput&)>;

} // namespace Birdivane
