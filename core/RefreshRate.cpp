#include "core/RefreshRate.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace Quarnel
{

namespace
{
// The three calls of libXrandr used here, declared as the library defines them; the
// configuration stays an opaque pointer.
using GetScreenInfo = void* (*)(Display*, Window);
using CurrentRate = short (*)(void*);
using FreeScreenInfo = void (*)(void*);

double askServer()
{
    void* library = dlopen("libXrandr.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return 0.0;
    double rate = 0.0;
    const auto getInfo = reinterpret_cast<GetScreenInfo>(dlsym(library, "XRRGetScreenInfo"));
    const auto currentRate = reinterpret_cast<CurrentRate>(dlsym(library, "XRRConfigCurrentRate"));
    const auto freeInfo = reinterpret_cast<FreeScreenInfo>(dlsym(library, "XRRFreeScreenConfigInfo"));
    if (getInfo && currentRate && freeInfo)
        if (Display* display = XOpenDisplay(nullptr))
        {
            // Asked only when the server has the extension, or Xlib would print its own error.
            int opcode = 0, firstEvent = 0, firstError = 0;
            if (XQueryExtension(display, "RANDR", &opcode, &firstEvent, &firstError))
                if (void* info = getInfo(display, DefaultRootWindow(display)))
                {
                    rate = currentRate(info);
                    freeInfo(info);
                }
            XCloseDisplay(display);
        }
    dlclose(library);
    return rate;
}
} // namespace

double RefreshRate::ofDisplay()
{
    return orFallback(askServer());
}

double RefreshRate::orFallback(double reported)
{
    return (reported >= 1.0 && reported <= 1000.0) ? reported : fallback;
}

} // namespace Quarnel
