/*
 * Turns the seats of a match into the form a replay stores and back again. Going out, a SeatChoice
 * is split into a kind and, for computers, a strength; coming back, the two are joined into one
 * choice. Both readers cope with a record that has fewer or more seats than the game.
 */
#include "game/setup/RecordedSeats.hpp"

#include <algorithm>

namespace Birdivane
{

std::vector<MatchRecord::Seat> RecordedSeats::of(const SeatChoices& seats, const SeatNames& names)
{
    std::vector<MatchRecord::Seat> recorded;
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        MatchRecord::Seat seat;
        switch (seats[i])
        {
        case SeatChoice::Off: seat.kind = MatchRecord::Seat::Kind::Off; break;
        case SeatChoice::Person: seat.kind = MatchRecord::Seat::Kind::Person; break;
        case SeatChoice::ComputerEasy:
        case SeatChoice::ComputerNormal:
        case SeatChoice::ComputerHard:
            seat.kind = MatchRecord::Seat::Kind::Computer;
            // Strength is the distance from ComputerEasy: 0 easy, 1 normal, 2 hard. This needs the
            // three computer choices to stay consecutive in the enum.
            seat.strength = static_cast<std::uint8_t>(static_cast<int>(seats[i]) -
                                                      static_cast<int>(SeatChoice::ComputerEasy));
            break;
        }
        if (seats[i] != SeatChoice::Off)
            seat.name = PlayerName::recorded(seats[i], static_cast<int>(i), names[i]);
        recorded.push_back(seat);
    }
    return recorded;
}

SeatChoices RecordedSeats::choices(const std::vector<MatchRecord::Seat>& seats)
{
    // Every seat starts off, so seats missing from a short record stay off.
    SeatChoices choices{SeatChoice::Off, SeatChoice::Off, SeatChoice::Off, SeatChoice::Off};
    for (std::size_t i = 0; i < seats.size() && i < choices.size(); ++i)
    {
        // A strength above 2 is cut to 2: a record holding 7 gives ComputerHard, not a value
        // outside the enum.
        if (seats[i].kind == MatchRecord::Seat::Kind::Person)
            choices[i] = SeatChoice::Person;
        else if (seats[i].kind == MatchRecord::Seat::Kind::Computer)
            choices[i] = static_cast<SeatChoice>(static_cast<int>(SeatChoice::ComputerEasy) +
                                                 std::min<int>(seats[i].strength, 2));
    }
    return choices;
}

SeatNames RecordedSeats::names(const std::vector<MatchRecord::Seat>& seats)
{
    SeatNames names;
    for (std::size_t i = 0; i < seats.size() && i < names.size(); ++i)
        names[i] = seats[i].name;
    return names;
}

} // namespace Birdivane
