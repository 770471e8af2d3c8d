/*
 * Keeps one table that ties each seat choice to its saved and shown name, and answers questions
 * about choices from it. Saving, reading back, labelling and stepping all search this table, so
 * its order is also the stepping order. The remaining functions fill, count or name whole seats.
 */
#include "game/setup/SeatChoice.hpp"

#include "game/courses/CourseNames.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/words/Words.hpp"

#include <algorithm>
#include <iterator>

namespace Birdivane
{

namespace
{

struct Names
{
    SeatChoice choice;
    const char* saved;
    const char* shown;
};

// Every choice, in the order the play panel steps through them.
// The shown names are English; the play panel translates them where it shows them.
const Names names[] = {{SeatChoice::Off, "off", N_("Off")},
                       {SeatChoice::Person, "person", N_("Person")},
                       {SeatChoice::ComputerEasy, "computer-easy", N_("CPU Easy")},
                       {SeatChoice::ComputerNormal, "computer-normal", N_("CPU Normal")},
                       {SeatChoice::ComputerHard, "computer-hard", N_("CPU Hard")}};

// A value missing from the table gets the first entry, off, so callers can always use the
// reference.
const Names& namesOf(SeatChoice choice)
{
    for (const Names& entry : names)
        if (entry.choice == choice)
            return entry;
    return names[0];
}

} // namespace

bool isComputer(SeatChoice choice)
{
    return choice == SeatChoice::ComputerEasy || choice == SeatChoice::ComputerNormal ||
           choice == SeatChoice::ComputerHard;
}

std::string seatChoiceName(SeatChoice choice)
{
    return namesOf(choice).saved;
}

std::string seatChoiceNameList()
{
    std::string list;
    const std::size_t count = std::size(names);
    // The separator goes before each name: nothing before the first, the translated " or " before
    // the fifth and last, a comma before those between.
    for (std::size_t i = 0; i < count; ++i)
        list += std::string(i == 0 ? "" : i + 1 == count ? tr(" or ") : ", ") + names[i].saved;
    return list;
}

bool seatChoiceFromName(const std::string& name, SeatChoice& choice)
{
    for (const Names& entry : names)
        if (name == entry.saved)
        {
            // Written on a match only; an unknown name leaves the caller's choice as it was.
            choice = entry.choice;
            return true;
        }
    return false;
}

std::string seatChoiceLabel(SeatChoice choice)
{
    return namesOf(choice).shown;
}

SeatChoice nextSeatChoice(SeatChoice choice)
{
    const auto at = std::find_if(std::begin(names), std::end(names),
                                 [choice](const Names& entry) { return entry.choice == choice; });
    // The end test comes first, as at + 1 may not be formed from the end. ComputerHard, the last
    // entry, goes round to Off, and so does an unknown value.
    if (at == std::end(names) || at + 1 == std::end(names))
        return names[0].choice;
    return (at + 1)->choice;
}

SeatChoices peopleSeats(int count)
{
    SeatChoices seats;
    // A count of 2 gives Person, Person, Off, Off. Zero or less turns every seat off, and more
    // than four fills just the four.
    for (std::size_t i = 0; i < seats.size(); ++i)
        seats[i] = static_cast<int>(i) < count ? SeatChoice::Person : SeatChoice::Off;
    return seats;
}

int seatsOn(const SeatChoices& seats)
{
    return static_cast<int>(std::count_if(seats.begin(), seats.end(), [](SeatChoice s) { return s != SeatChoice::Off; }));
}

std::string seatDisplayName(SeatChoice choice, int seatIndex)
{
    return PlayerName::shown(PlayerName::recorded(choice, seatIndex, ""), seatIndex);
}

} // namespace Birdivane
