#pragma once

#include <array>
#include <string>
#include <vector>

namespace Birdivane
{

// The map objects a match looks up by name. The playing screen attaches the game's
// rules to them and the map checker tells map makers when one is missing, so both
// read the names from here.

// Most balls (and players) a course offers.
constexpr int maxPlayers = 4;

// The field objects every course needs besides the balls.
inline const std::array<const char*, 5> fieldObjectNames = {"goalZone", "water", "sand", "road", "car"};

// A drag zone a course may add to "sand" and "road" (the winter course's ice): when it is
// there the playing screen treats it the same way, and when it is not nothing is missing.
inline const char* const optionalDragZoneName = "ice";

// The ball of a player, counted from 1: "player1" to "player4".
inline std::string ballName(int player)
{
    return "player" + std::to_string(player);
}

// A place the goal zone can move to, counted from 0: "goalLocation0", ...
inline std::string goalLocationName(int index)
{
    return "goalLocation" + std::to_string(index);
}

// Every name a course must provide: the balls of all players, then the field objects.
inline std::vector<std::string> requiredObjectNames()
{
    std::vector<std::string> names;
    for (int player = 1; player <= maxPlayers; ++player)
        names.push_back(ballName(player));
    names.insert(names.end(), fieldObjectNames.begin(), fieldObjectNames.end());
    return names;
}

} // namespace Birdivane
