#pragma once

#include <cstdint>

namespace Birdivane
{

struct MatchField;

// One number for a match's state: every object's place (the balls, the goal zone, the car),
// every body's speed, each player's aim, charge and score, and the clock. Two runs of a
// match from the same inputs give the same number at every step, or one of them went
// another way; a replay compares it with the recorded one each second.
class MatchChecksum
{
public:
    // The checksum of the field as it stands.
    static std::uint64_t of(const MatchField& field);
};

} // namespace Birdivane
