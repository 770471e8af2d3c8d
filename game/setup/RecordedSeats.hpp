#pragma once

#include "game/replay/MatchRecord.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/setup/SeatChoice.hpp"

namespace Birdivane
{

// The four seats as a replay keeps them, and back.
class RecordedSeats
{
public:
    // The record's seats for these choices (all four, off ones too), each on named as
    // `names` says (PlayerName::recorded).
    static std::vector<MatchRecord::Seat> of(const SeatChoices& seats, const SeatNames& names);

    // The choices a record's seats stand for; seats the record lacks are off.
    static SeatChoices choices(const std::vector<MatchRecord::Seat>& seats);

    // The names a record's seats carry, as recorded ("" for seats the record lacks).
    static SeatNames names(const std::vector<MatchRecord::Seat>& seats);
};

} // namespace Birdivane
