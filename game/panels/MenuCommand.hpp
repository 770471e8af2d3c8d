#pragma once

namespace Birdivane
{

// What a player asks of a menu with keys or a gamepad: a step of the focus, a press of
// the focused widget, or going back.
enum class MenuCommand
{
    Up,
    Down,
    Left,
    Right,
    Press,
    Back
};

// How much of the keys and pads a screen wants as menu commands at a moment.
enum class MenuListening
{
    // Directions, presses and going back (a menu panel).
    Everything,
    // Going back only: the keys belong to something else (a control waiting for its
    // key), but the way out stays open.
    BackOnly,
    // Nothing: the keys and pads are the players' (a match being played).
    Nothing
};

} // namespace Birdivane
