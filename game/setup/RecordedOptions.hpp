#pragma once

#include "game/setup/MatchOptions.hpp"

#include <string>
#include <utility>
#include <vector>

namespace Birdivane
{

// A match's options as a replay keeps them (name and value, as the settings file writes
// them), and back: a replay plays by the rules it was played by.
class RecordedOptions
{
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The options that shape one match (a tour's plan is not one match's rule).
    static Pairs of(const MatchOptions& options);

    // The options the pairs name, over the defaults; false with the fault when a name or
    // value is none the game knows.
    static bool read(const Pairs& pairs, MatchOptions& options, std::string& fault);
};

} // namespace Birdivane
