#pragma once

#include "core/Setting.hpp"

#include <vector>

namespace Birdivane
{

// The game's own settings table: what is kept between runs and how each value is read,
// checked and applied. A new setting is one more entry here.
struct SavedSettings
{
    // Full screen, vertical sync, the four volumes, every player's keys and pad controls,
    // the course, who plays each seat, the match options, the reading aids (callouts, text
    // size), the language, whether a host asks the router to forward its port and the
    // hosts joined last.
    static std::vector<Quarnel::Setting> table();

    // Checks across settings: no key may be bound to two actions, nor one pad's control.
    static std::vector<Quarnel::SettingsRule> rules();
};

} // namespace Birdivane
