#pragma once

#include "game/setup/Tour.hpp"

#include <string>

namespace Birdivane
{

// What the victory screen adds after a tour: each course's winner, under the total
// standings.
struct TourPodium
{
    // One line per course played: "Birdie Meadow: Player 1" (winners sharing a course's
    // first place joined by "and", "nobody scored" when nobody did). A tour of more than
    // three courses puts two courses on a line, so the victory screen's text, which
    // shrinks to fit its panel, stays readable from the sofa.
    static std::string courseWinners(const Tour& tour);
};

} // namespace Birdivane
