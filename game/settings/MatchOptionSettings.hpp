#pragma once

#include "core/Setting.hpp"

#include <vector>

namespace Birdivane
{

// The match options' lines of the settings file: match.length, match.tour,
// match.tour_order, match.balls, match.hazards and seat1.power to seat4.power. Each reads
// into NextMatch's options and refuses anything but the values the panel offers.
struct MatchOptionSettings
{
    static std::vector<Quarnel::Setting> table();
};

} // namespace Birdivane
