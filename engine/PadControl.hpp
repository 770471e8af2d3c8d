#pragma once

#include "engine/InputManager.hpp"

namespace Quarnel
{

// SFML's gamepad axes, in the order PadState keeps them.
enum PadAxis : unsigned
{
    PadAxisX,
    PadAxisY,
    PadAxisZ,
    PadAxisR,
    PadAxisU,
    PadAxisV,
    PadAxisPovX,
    PadAxisPovY,
    PadAxisCount
};

// One input of a gamepad an action can be bound to: a button, or an axis pushed one way
// ("stick left" is the X axis pushed towards -100).
struct PadControl
{
    enum Kind
    {
        None,
        Button,
        Axis
    };

    Kind kind = None;
    // The button (0 to 31) or the axis (a PadAxis).
    unsigned index = 0;
    // For an axis, the way it is pushed: -1 or +1.
    int direction = 0;

    // A button's control; a button past the pad's last is no control.
    static PadControl button(unsigned button);

    // An axis pushed one way (direction -1 or +1); anything else is no control.
    static PadControl axis(unsigned axis, int direction);

    // Whether the pad holds the control: its button down, or its axis pushed its way past
    // the dead zone (0 to 100). The stick's X axis and the d-pad's X steer alike, so a
    // control on either is held by both.
    bool isHeld(const PadState& pad, float deadZone) const;

    // One number per control, -1 for none; the stick's X and the d-pad's X in one
    // direction share a number, as they are held together.
    int conflictCode() const;

    // Same kind, index and direction.
    bool operator==(const PadControl& other) const;
    bool operator!=(const PadControl& other) const { return !(*this == other); }
};

} // namespace Quarnel
