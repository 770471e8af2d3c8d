#pragma once

#include <array>

namespace Quarnel
{

// The whole keyboard read in one question to the display server: which keys are down,
// by SFML's key codes (0 to 100). Asking SFML key by key costs a round trip to the
// server per key, and the latch asks about every key at every step; a screen left
// alone then keeps a core busy just asking. One snapshot per latch is one round trip.
class KeyboardSnapshot
{
public:
    // Number of key codes a snapshot holds (SFML's A to Pause).
    static constexpr int KeyCount = 101;

    // The program's one snapshot; it opens its own connection to the display on first use.
    static KeyboardSnapshot& getInstance();

    // Reads the keyboard now. Without a display every key reads as up.
    void refresh();

    // Whether the key was down at the last refresh; a code out of range never is.
    bool isHeld(int keyCode) const;

    // The X keysym SFML's key code stands for (0 for a code out of range): the key is
    // found on the keyboard by its symbol, as SFML finds it.
    static unsigned long keySymbol(int keyCode);

    ~KeyboardSnapshot();
    KeyboardSnapshot(const KeyboardSnapshot&) = delete;
    KeyboardSnapshot& operator=(const KeyboardSnapshot&) = delete;

private:
    KeyboardSnapshot() = default;

    // Finds each key's keycode on the server's current keyboard map.
    void mapKeys();

    void* display = nullptr; // the Xlib Display, kept out of this header
    bool tried = false;
    std::array<unsigned char, KeyCount> keycodes{}; // 0: not on this keyboard
    std::array<bool, KeyCount> held{};
};

} // namespace Quarnel
