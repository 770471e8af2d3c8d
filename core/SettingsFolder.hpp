#pragma once

#include <filesystem>

namespace Quarnel
{

// Where the settings file lives: the folder named by BIRDIVANE_SETTINGS_DIR when set,
// else "birdivane" in $XDG_CONFIG_HOME, else ~/.config/birdivane.
struct SettingsFolder
{
    // The folder, from the environment as it is now; empty when no place can be named.
    static std::filesystem::path find();

    // The environment variable that points the settings somewhere else (tests use it).
    static constexpr const char* overrideVariable = "BIRDIVANE_SETTINGS_DIR";

    // The file's name inside the folder.
    static constexpr const char* fileName = "settings.txt";
};

} // namespace Quarnel
