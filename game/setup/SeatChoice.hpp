#pragma once

#include <array>
#include <string>

namespace Birdivane
{

// Who plays a seat (a ball and its corner) in the next match.
enum class SeatChoice
{
    Off,
    Person,
    ComputerEasy,
    ComputerNormal,
    ComputerHard
};

// The four seats, seat 1 first.
using SeatChoices = std::array<SeatChoice, 4>;

// Whether a computer plays the seat.
bool isComputer(SeatChoice choice);

// The name the settings file gives a choice ("off", "person", "computer-easy", ...), and
// back; false when the text names none.
std::string seatChoiceName(SeatChoice choice);
bool seatChoiceFromName(const std::string& name, SeatChoice& choice);

// Every name the settings file may give a choice, in a sentence ("off, person, ... or
// computer-hard").
std::string seatChoiceNameList();

// How the play panel shows a choice ("Off", "Person", "CPU Easy", ...).
std::string seatChoiceLabel(SeatChoice choice);

// The next choice after this one, round to the first.
SeatChoice nextSeatChoice(SeatChoice choice);

// `count` people in the first seats and the rest off (the plain "1 to 4 players").
SeatChoices peopleSeats(int count);

// How many seats are on.
int seatsOn(const SeatChoices& seats);

// The name a seat's player goes by when they gave none: "Player 2" (in the player's
// language) for a person in seat 2, "CPU 2" for a computer. (The ball keeps its map
// name "player2": that is what map files name it.)
std::string seatDisplayName(SeatChoice choice, int seatIndex);

} // namespace Birdivane
