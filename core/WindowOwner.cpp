#include "core/WindowOwner.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace Quarnel
{

void WindowOwner::mark(unsigned long window)
{
    if (window == 0)
        return;
    // A connection of its own, for a moment: a window's properties are the server's, so
    // any client may set them.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const long pid = static_cast<long>(::getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
    {
        XTextProperty machine;
        char* name = host;
        if (XStringListToTextProperty(&name, 1, &machine))
        {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }
    XCloseDisplay(display);
}

} // namespace Quarnel
