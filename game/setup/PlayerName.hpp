#pragma once

#include "game/setup/SeatChoice.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace Birdivane
{

// The names the players gave the four seats, seat 1 first ("" where a player gave none).
using SeatNames = std::array<std::string, 4>;

// A name a player gives their seat: typed on the play panel, kept in the settings, carried
// by every replay and online message, and drawn wherever the seat is named. Computers keep
// "CPU n" whatever the seat's name says, so a group always sees who is a computer.
class PlayerName
{
public:
    // The most characters a name holds: two short words still fit a score plate.
    static constexpr std::size_t maxCharacters = 16;

    // What is wrong with `text` as a name, or "" when it may be one (the empty name too).
    static std::string fault(const std::string& text);

    // The name a seat goes by in a record and on the network: a computer's "CPU n", a
    // person's own name, or "Player n" (in English, as every machine and replay reads it)
    // for a person who gave none.
    static std::string recorded(SeatChoice choice, int seatIndex, const std::string& given);

    // How a recorded name shows: one line of at most maxCharacters, whoever wrote it;
    // "Player n" (or no name at all) shows in the player's language.
    static std::string shown(const std::string& recordedName, int seatIndex);

    // The name typed for a seat out of a recorded one: "" for a computer's or a person's
    // "Player n", the name itself otherwise.
    static std::string given(const std::string& recordedName, int seatIndex);
};

} // namespace Birdivane
