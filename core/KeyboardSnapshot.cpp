/*
 * Answers which keys are down from a picture of the keyboard that refresh() takes. The first
 * refresh opens the display and builds a table from SFML code through X symbol to keycode; later
 * ones read the key bits through that table. isHeld() looks only at the stored result, so a key
 * pressed since the last refresh does not show yet.
 */
#include "core/KeyboardSnapshot.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace Quarnel
{

namespace
{

Display* asDisplay(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

KeyboardSnapshot& KeyboardSnapshot::getInstance()
{
    static KeyboardSnapshot instance;
    return instance;
}

KeyboardSnapshot::~KeyboardSnapshot()
{
    if (display)
        XCloseDisplay(asDisplay(display));
}

unsigned long KeyboardSnapshot::keySymbol(int keyCode)
{
    using K = sf::Keyboard;
    // Both libraries number letters, digits and function keys in unbroken runs, so the offset
    // carries over: K::C lies 2 past K::A and gives XK_a + 2, which is XK_c.
    if (keyCode >= K::A && keyCode <= K::Z)
        return XK_a + static_cast<unsigned long>(keyCode - K::A);
    if (keyCode >= K::Num0 && keyCode <= K::Num9)
        return XK_0 + static_cast<unsigned long>(keyCode - K::Num0);
    if (keyCode >= K::Numpad0 && keyCode <= K::Numpad9)
        return XK_KP_0 + static_cast<unsigned long>(keyCode - K::Numpad0);
    if (keyCode >= K::F1 && keyCode <= K::F15)
        return XK_F1 + static_cast<unsigned long>(keyCode - K::F1);
    switch (keyCode)
    {
    case K::Escape: return XK_Escape;
    case K::LControl: return XK_Control_L;
    case K::LShift: return XK_Shift_L;
    case K::LAlt: return XK_Alt_L;
    case K::LSystem: return XK_Super_L;
    case K::RControl: return XK_Control_R;
    case K::RShift: return XK_Shift_R;
    case K::RAlt: return XK_Alt_R;
    case K::RSystem: return XK_Super_R;
    case K::Menu: return XK_Menu;
    case K::LBracket: return XK_bracketleft;
    case K::RBracket: return XK_bracketright;
    case K::Semicolon: return XK_semicolon;
    case K::Comma: return XK_comma;
    case K::Period: return XK_period;
    case K::Quote: return XK_apostrophe;
    case K::Slash: return XK_slash;
    case K::Backslash: return XK_backslash;
    case K::Tilde: return XK_grave;
    case K::Equal: return XK_equal;
    case K::Hyphen: return XK_minus;
    case K::Space: return XK_space;
    case K::Enter: return XK_Return;
    case K::Backspace: return XK_BackSpace;
    case K::Tab: return XK_Tab;
    case K::PageUp: return XK_Prior;
    case K::PageDown: return XK_Next;
    case K::End: return XK_End;
    case K::Home: return XK_Home;
    case K::Insert: return XK_Insert;
    case K::Delete: return XK_Delete;
    case K::Add: return XK_KP_Add;
    case K::Subtract: return XK_KP_Subtract;
    case K::Multiply: return XK_KP_Multiply;
    case K::Divide: return XK_KP_Divide;
    case K::Left: return XK_Left;
    case K::Right: return XK_Right;
    case K::Up: return XK_Up;
    case K::Down: return XK_Down;
    case K::Pause: return XK_Pause;
    default: return 0;
    }
}

void KeyboardSnapshot::mapKeys()
{
    for (int code = 0; code < KeyCount; ++code)
    {
        const unsigned long symbol = keySymbol(code);
        // XKeysymToKeycode also answers 0 for a symbol this keyboard lacks. X keycodes start at 8,
        // so 0 can mark both cases.
        keycodes[static_cast<std::size_t>(code)] = symbol ? XKeysymToKeycode(asDisplay(display), symbol) : 0;
    }
}

void KeyboardSnapshot::refresh()
{
    if (!tried)
    {
        // Set before the attempt, so a display that fails to open is not tried again at every
        // refresh.
        tried = true;
        display = XOpenDisplay(nullptr);
        if (display)
            mapKeys();
    }
    held.fill(false);
    if (!display)
        return;
    // The server tells every client when the keyboard's map changes (another layout);
    // the keys are found anew then. Reading what is queued asks the server nothing.
    bool remapped = false;
    while (XPending(asDisplay(display)) > 0)
    {
        XEvent event;
        XNextEvent(asDisplay(display), &event);
        if (event.type == MappingNotify)
        {
            // Xlib keeps its own copy of the keyboard map; without this call mapKeys() would look
            // symbols up in the old one.
            XRefreshKeyboardMapping(&event.xmapping);
            remapped = true;
        }
    }
    if (remapped)
        mapKeys();
    // One bit for each of the 256 possible keycodes.
    char keys[32];
    XQueryKeymap(asDisplay(display), keys);
    for (int code = 0; code < KeyCount; ++code)
    {
        const unsigned keycode = keycodes[static_cast<std::size_t>(code)];
        // Keycode 38 is read from byte 4 (38 / 8), bit 6 (38 % 8), so the mask is 64. The test for
        // 0 keeps an unmapped key up whatever bit 0 holds.
        held[static_cast<std::size_t>(code)] = keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8))) != 0;
    }
}

bool KeyboardSnapshot::isHeld(int keyCode) const
{
    return keyCode >= 0 && keyCode < KeyCount && held[static_cast<std::size_t>(keyCode)];
}

} // namespace Quarnel
