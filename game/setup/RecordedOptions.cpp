#include "game/setup/RecordedOptions.hpp"

#include "game/setup/MatchOptionNames.hpp"

namespace Birdivane
{

RecordedOptions::Pairs RecordedOptions::of(const MatchOptions& options)
{
    Pairs pairs = {{"length", std::to_string(options.lengthSeconds)},
                   {"balls", ballsName(options.ballsCollide)},
                   {"hazards", hazardSpeedName(options.hazardSpeed)}};
    for (std::size_t seat = 0; seat < options.powerPercent.size(); ++seat)
        pairs.emplace_back("power" + std::to_string(seat + 1), std::to_string(options.powerPercent[seat]));
    return pairs;
}

bool RecordedOptions::read(const Pairs& pairs, MatchOptions& options, std::string& fault)
{
    MatchOptions read;
    for (const auto& [name, value] : pairs)
    {
        bool known = false;
        if (name == "length")
            known = choiceFromText(value, MatchOptions::lengthChoices(), read.lengthSeconds);
        else if (name == "balls")
            known = ballsFromName(value, read.ballsCollide);
        else if (name == "hazards")
            known = hazardSpeedFromName(value, read.hazardSpeed);
        else if (name.size() == 6 && name.compare(0, 5, "power") == 0 && name[5] >= '1' && name[5] <= '4')
            known = choiceFromText(value, MatchOptions::powerChoices(),
                                   read.powerPercent[static_cast<std::size_t>(name[5] - '1')]);
        if (!known)
        {
            fault = "an option the game does not know: " + name + " = " + value;
            return false;
        }
    }
    options = read;
    return true;
}

} // namespace Birdivane
