#pragma once

#include "ScreenDriver.hpp"

#include "engine/InputManager.hpp"

#include <string>

// Works the real screens as a player without a mouse: with the keyboard (keys tapped
// between frames, as the window's key events) or with one gamepad (its d-pad and
// buttons, through the pad poll seam). The same moves either way, so a walk through the
// menus can be run with each.
class MenuHands
{
public:
    enum class Device
    {
        Keys,
        Pad
    };

    // Takes over the pads (none connected but the first, with nothing held, when the
    // device is the pad) for the driver's game.
    MenuHands(ScreenDriver& driver, Device device);

    // Gives the pads back to SFML.
    ~MenuHands();

    MenuHands(const MenuHands&) = delete;
    MenuHands& operator=(const MenuHands&) = delete;

    // One push of a direction, one press, one go-back; each runs the frames it takes.
    void up();
    void down();
    void left();
    void right();
    void press();
    void back();

    // The name of the widget with the focus, "" when nothing has it.
    static std::string focused();

    // The pad the hands hold, for moves of its own (the stick, holding a button).
    Quarnel::PadState& pad() { return pads[0]; }

    // Runs the frames a pad move takes to be seen: the pad as it is now, then let go.
    void padMove();

private:
    void direction(int key, std::size_t axis, float value);
    void button(int key, std::size_t padButton);

    ScreenDriver& driver;
    Device device;
    Quarnel::PadState pads[Quarnel::InputManager::PadCount];
};

// The pad's axes in SFML's order, as the tests push them.
constexpr std::size_t padStickX = 0;
constexpr std::size_t padStickY = 1;
constexpr std::size_t padHatX = 6;
constexpr std::size_t padHatY = 7;
