#pragma once

#include <cstddef>
#include <cstdint>

namespace Birdivane
{

// The bounds every message from the network is held to. They are far above what a match
// needs and low enough that no message makes a machine allocate or wait much.
struct NetLimits
{
    // The largest message (a start message with the most options is about 5 kB).
    static constexpr std::size_t message = 8192;

    // Longest texts.
    static constexpr std::size_t version = 32;
    static constexpr std::size_t name = 64;
    static constexpr std::size_t reason = 200;
    static constexpr std::size_t course = 128;

    // Most bytes of a course file one piece carries: with its headers well inside a packet.
    static constexpr std::size_t coursePiece = 4096;

    // Most characters of a name from the network as every machine shows it (longer ones
    // are cut with an ellipsis), so a name keeps to its line in the lobby and the match.
    static constexpr std::size_t shownName = 24;

    // Most steps one actions message completes: two seconds. A machine sends its inputs
    // every frame, so a longer run means it was stalled, not that it needs more.
    static constexpr std::uint32_t actionSpan = 240;

    // The last step a match may have: an hour of 1/120 s steps, as a replay allows.
    static constexpr std::uint32_t lastStep = 120 * 60 * 60;

    // Most steps of input delay: half a second.
    static constexpr std::uint8_t longestDelay = 60;

    // Most steps a machine gathers before sending its inputs.
    static constexpr std::uint8_t longestGathering = 8;
};

} // namespace Birdivane
