/*
 * Writes a match's options as pairs of name and text and reads them back, using the same words and
 * choices as the settings. The tour's length and order are not among the pairs, so read sets them
 * to their defaults. Options missing from the pairs get their defaults too, and of a repeated name
 * the last value counts.
 */
#include "game/setup/RecordedOptions.hpp"

#include "game/setup/MatchOptionNames.hpp"

namespace Birdivane
{

RecordedOptions::Pairs RecordedOptions::of(const MatchOptions& options)
{
    Pairs pairs = {{"length", std::to_string(options.lengthSeconds)},
                   {"balls", ballsName(options.ballsCollide)},
                   {"hazards", hazardSpeedName(options.hazardSpeed)}};
    // Names count seats from 1, so index 0 becomes "power1". The names read accepts end at
    // "power4", so more seats need a change there too.
    for (std::size_t seat = 0; seat < options.powerPercent.size(); ++seat)
        pairs.emplace_back("power" + std::to_string(seat + 1), std::to_string(options.powerPercent[seat]));
    return pairs;
}

bool RecordedOptions::read(const Pairs& pairs, MatchOptions& options, std::string& fault)
{
    // Filled in place of the caller's options, which therefore stay untouched when a later pair is
    // refused.
    MatchOptions read;
    for (const auto& [name, value] : pairs)
    {
        bool known = false;
        std::string allowed; // what a known option may be, for the fault
        if (name == "length")
        {
            known = choiceFromText(value, MatchOptions::lengthChoices(), read.lengthSeconds);
            allowed = choiceList(MatchOptions::lengthChoices());
        }
        else if (name == "balls")
        {
            known = ballsFromName(value, read.ballsCollide);
            allowed = "knock or pass";
        }
        else if (name == "hazards")
        {
            known = hazardSpeedFromName(value, read.hazardSpeed);
            allowed = "normal, calm or wild";
        }
        else if (name.size() == 6 && name.compare(0, 5, "power") == 0 && name[5] >= '1' && name[5] <= '4')
        {
            // For "power3", '3' - '1' gives index 2, the third seat; the test on the digit keeps
            // the index within 0 to 3.
            known = choiceFromText(value, MatchOptions::powerChoices(),
                                   read.powerPercent[static_cast<std::size_t>(name[5] - '1')]);
            allowed = choiceList(MatchOptions::powerChoices());
        }
        if (!known)
        {
            // An empty list of allowed values means no branch took the name, which tells an
            // unknown option from a known one with a bad value.
            fault = allowed.empty() ? "an option the game does not know: " + name + " = " + value
                                    : "the option " + name + " = " + value + " must be " + allowed;
            return false;
        }
    }
    options = read;
    return true;
}

} // namespace Birdivane
