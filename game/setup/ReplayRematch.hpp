#pragma once

#include "game/setup/MatchOptions.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/setup/SeatChoice.hpp"

#include <string>

namespace Birdivane
{

// What "Play this match" plays after a replay was watched: the replay's course where it was
// found, its seats (people where people played, by the names they played under, each
// computer at its skill) and its options. The menu's own seats, course and options are left as the player chose them.
struct ReplayRematch
{
    std::string folder; // the course folder, ending in a slash
    std::string course;
    SeatChoices seats;
    MatchOptions options;
    SeatNames names;
};

} // namespace Birdivane
