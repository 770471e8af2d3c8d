#pragma once

#include <filesystem>

namespace Quarnel
{

// Where the game keeps what it makes for the player (the replays of matches): the folder
// named by BIRDIVANE_DATA_DIR when set, else "birdivane" in $XDG_DATA_HOME, else
// ~/.local/share/birdivane.
struct UserDataFolder
{
    // The folder, from the environment as it is now; empty when no place can be named.
    static std::filesystem::path find();

    // The environment variable that points the data somewhere else (tests use it).
    static constexpr const char* overrideVariable = "BIRDIVANE_DATA_DIR";
};

} // namespace Quarnel
