#pragma once

namespace bgui
{

// What a keyboard or a gamepad asks of the widget with the focus: a step in one of the
// four directions, or a press (as a click would give).
enum class FocusKey
{
    Up,
    Down,
    Left,
    Right,
    Press
};

}
