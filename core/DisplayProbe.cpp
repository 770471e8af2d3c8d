#include "core/DisplayProbe.hpp"

#include <X11/Xlib.h>

#include <cstdlib>

namespace Quarnel
{

std::string DisplayProbe::failure()
{
    // The same call SFML makes for its window, so the answer is the one it would get.
    if (Display* display = XOpenDisplay(nullptr))
    {
        XCloseDisplay(display);
        return "";
    }
    const char* named = std::getenv("DISPLAY");
    const std::string which =
        (named && *named) ? "DISPLAY is \"" + std::string(named) + "\"" : std::string("DISPLAY is not set");
    return "no display could be opened (" + which + "); run it on a desktop, or set DISPLAY to a running X server";
}

} // namespace Quarnel
