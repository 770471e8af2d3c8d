#pragma once

#include <string>

namespace Quarnel
{

// Whether the window can be opened at all. SFML aborts the whole program when its first
// window finds no display, which a player sees as a crash with a core file; asked first,
// the game can say what is wrong and end cleanly.
class DisplayProbe
{
public:
    // "" when a display can be opened, else the reason, naming what DISPLAY holds.
    static std::string failure();
};

} // namespace Quarnel
