#pragma once

#include <functional>
#include <string>

namespace Quarnel
{

// One line of the settings file: its name, how its text becomes the game's value, and
// how the game's current value is written back as text.
struct Setting
{
    // The name before the '=' in the file, say "volume.music".
    std::string name;
    // Parses, checks and applies a value; answers what is wrong with it, or "" when it
    // was applied. A refused value changes nothing.
    std::function<std::string(const std::string& value)> apply;
    // The value the game has now, as the file writes it.
    std::function<std::string()> current;
};

// A check across several settings once the whole file is read (say, one key bound to two
// actions). It answers the settings at fault and what is wrong, or an empty name when all
// is well; repairOne then puts one of the two (the one the file set last) back to its
// default, and only when that does not end the clashes does repair put every setting it
// covers back.
struct SettingsRule
{
    struct Fault
    {
        // The setting at fault, and the one it clashes with (the line named is the
        // first of the two that the file set).
        std::string setting;
        std::string other;
        std::string what;
    };
    std::function<Fault()> check;
    std::function<void()> repair;
    std::function<void(const std::string& setting)> repairOne;
};

} // namespace Quarnel
