#include "PrivateDisplay.hpp"
#include "RealGame.hpp"

#include "core/KeyboardSnapshot.hpp"
#include "engine/InputManager.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

// After GoogleTest: Xlib's macros (None, Bool) would otherwise rename its names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace
{

// Whether the server has any key down, asked on the test's own connection. xdotool may
// press a symbol on another key than the one it was read from, or on a spare key it maps.
bool anyDown(Display* display)
{
    char keys[32];
    XQueryKeymap(display, keys);
    for (char byte : keys)
        if (byte != 0)
            return true;
    return false;
}

// Waits until the server has taken xdotool's press or let-go.
bool waitUntil(Display* display, bool down)
{
    for (int i = 0; i < 200; ++i)
    {
        if (anyDown(display) == down)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace

// Every key of the display's keyboard is pressed in turn; for each, the snapshot must say
// of all of SFML's keys what SFML itself says when asked key by key.
TEST(KeyboardSnapshot, ReadsEveryKeyAsSfmlDoes)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(PrivateDisplay::start(640, 480).isUp());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    Quarnel::KeyboardSnapshot& snapshot = Quarnel::KeyboardSnapshot::getInstance();
    int pressedKeys = 0; // keys SFML knows among those pressed
    for (int keycode = first; keycode <= last; ++keycode)
    {
        const KeySym symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
        const char* name = symbol != NoSymbol ? XKeysymToString(symbol) : nullptr;
        if (!name)
            continue;
        SCOPED_TRACE(name);
        // By number: some symbols' names ("Help", "Redo") are also xdotool's commands.
        char number[32];
        std::snprintf(number, sizeof number, " 0x%lx", static_cast<unsigned long>(symbol));
        RealGame::run(std::string("xdotool keydown") + number);
        ASSERT_TRUE(waitUntil(display, true));
        snapshot.refresh();
        for (int key = 0; key < Quarnel::KeyboardSnapshot::KeyCount; ++key)
        {
            const bool sfml = sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
            EXPECT_EQ(snapshot.isHeld(key), sfml) << "SFML key " << key;
            pressedKeys += sfml ? 1 : 0;
        }
        RealGame::run(std::string("xdotool keyup") + number);
        ASSERT_TRUE(waitUntil(display, false));
    }
    snapshot.refresh();
    for (int key = 0; key < Quarnel::KeyboardSnapshot::KeyCount; ++key)
        EXPECT_FALSE(snapshot.isHeld(key)) << "SFML key " << key << " held after every key was let go";
    // The keyboard has letters, digits and arrows at the least.
    EXPECT_GE(pressedKeys, 40);
    XCloseDisplay(display);
}

// The latch reads the real keyboard through the snapshot: a key held on the display is
// held at the next latch and let go at the one after its release.
TEST(KeyboardSnapshot, TheLatchSeesAKeyHeldAndLetGoOnTheDisplay)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(PrivateDisplay::start(640, 480).isUp());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    input.reset();
    input.update();
    EXPECT_FALSE(input.isKeyHeld(sf::Keyboard::Left));
    RealGame::run("xdotool keydown Left");
    ASSERT_TRUE(waitUntil(display, true));
    input.update();
    EXPECT_TRUE(input.isKeyHeld(sf::Keyboard::Left));
    EXPECT_FALSE(input.isKeyHeld(sf::Keyboard::Right));
    RealGame::run("xdotool keyup Left");
    ASSERT_TRUE(waitUntil(display, false));
    input.update();
    EXPECT_TRUE(input.wasKeyReleased(sf::Keyboard::Left));
    XCloseDisplay(display);
}
