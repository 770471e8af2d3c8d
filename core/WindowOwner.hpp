#pragma once

namespace Quarnel
{

// Marks a window with the process that owns it and the machine it runs on, as desktops
// expect of every program: a window manager can then offer to end a game that stopped
// answering, and a script (our tests among them) tells this game's window from any other.
class WindowOwner
{
public:
    // Sets the window's _NET_WM_PID and WM_CLIENT_MACHINE; the handle is SFML's
    // system handle (an X window). Without a display it does nothing.
    static void mark(unsigned long window);
};

} // namespace Quarnel
