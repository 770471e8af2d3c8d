#pragma once

#include "game/match/MatchField.hpp"
#include "game/replay/MatchRecord.hpp"

#include <array>

namespace Birdivane
{

// Each seat's whole points as a match's field has them, seat 1 first: what a record keeps
// as the final standings (0 for a seat nobody plays).
class SeatScores
{
public:
    // The seats' points now.
    static std::array<int, MatchRecord::maxSeats> of(const MatchField& field);
};

} // namespace Birdivane
