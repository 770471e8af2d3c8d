/*
 * The English "Player n" and "CPU n" serve as markers as well as names: recorded writes them, and
 * shown and given compare with them to find seats without a name of their own. All three first
 * bring a person's text to one line of limited length.
 */
#include "game/setup/PlayerName.hpp"

#include "game/words/ShownText.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <algorithm>

namespace Birdivane
{

namespace
{

// Has to stay untranslated, or shown and given would miss the marker in records made under another
// language.
std::string unnamedPerson(int seatIndex)
{
    return "Player " + std::to_string(seatIndex + 1);
}

std::string computerName(int seatIndex)
{
    return "CPU " + std::to_string(seatIndex + 1);
}

} // namespace

std::string PlayerName::fault(const std::string& text)
{
    // The limit is above the text's own length, so length cannot cause a difference here and is
    // judged separately below.
    if (ShownText::oneLine(text, text.size() + 1) != text)
        return tr("must be one line, without control characters or spaces at either end");
    // Valid UTF-8 by now: each character has one byte that does not continue another.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes start with the bits 10. The letter é is C3 A9, and A9 & C0 is 80, so
        // its two bytes count once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > maxCharacters)
        return fillIn(tr("must be at most {count} characters"), "count", std::to_string(maxCharacters));
    return "";
}

std::string PlayerName::recorded(SeatChoice choice, int seatIndex, const std::string& given)
{
    if (isComputer(choice))
        return computerName(seatIndex);
    const std::string name = ShownText::oneLine(given, maxCharacters);
    return name.empty() ? unnamedPerson(seatIndex) : name;
}

std::string PlayerName::shown(const std::string& recordedName, int seatIndex)
{
    const std::string name = ShownText::oneLine(recordedName, maxCharacters);
    // The marker must fit the seat: "Player 2" at index 1 is translated, while at index 0 it is
    // kept as a typed name.
    if (name.empty() || name == unnamedPerson(seatIndex))
        return fillIn(tr("Player {number}"), "number", std::to_string(seatIndex + 1));
    return name;
}

std::string PlayerName::given(const std::string& recordedName, int seatIndex)
{
    const std::string name = ShownText::oneLine(recordedName, maxCharacters);
    return name == unnamedPerson(seatIndex) || name == computerName(seatIndex) ? std::string() : name;
}

} // namespace Birdivane
