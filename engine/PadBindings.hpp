#pragma once

#include "engine/PadControl.hpp"

#include <map>
#include <string>
#include <vector>

namespace Quarnel
{

class InputManager;

// Gamepad play: pad N plays for player N beside that player's keys. Each player's
// actions are bound to one pad control each; the pads are read as the input manager
// latched them, through an action source, so a pad button that lets go of "shoot"
// fires the shot exactly as the key does.
class PadBindings
{
public:
    // SFML's number of the Start button on Xbox-layout pads, the most common kind (other
    // pads may put it elsewhere): it pauses a match, so no action may have it.
    static constexpr unsigned StartButton = 7;

    // The button common pads use to go back (B, or circle): kept for the menus' way
    // back, as Escape is on the keyboard, so no action may have it.
    static constexpr unsigned BackButton = 1;

    // How far (of 100) an axis must be pushed before it counts. Worn sticks rest up to
    // about a fifth of the way off centre; 30 keeps such a drifting stick from turning
    // the arrow while a deliberate push passes it at once.
    static constexpr float DeadZone = 30.f;

    // The one set of pad bindings of the program, with the defaults bound.
    static PadBindings& getInstance();

    // Binds a control to a player's action, replacing the action's earlier control.
    void bind(const std::string& action, PadControl control, unsigned player);

    // The control bound to a player's action (no control when there is none).
    PadControl getBound(const std::string& action, unsigned player) const;

    // Binds every player's defaults: button 0 shoots, the stick (or d-pad) turns.
    void setDefaults();

    // Whether the player's pad holds the action at the latest latch.
    bool isActionHeld(const InputManager& input, const std::string& action, unsigned player) const;

    // Makes the pads hold actions in this input manager (again, after the manager was
    // reset); a second call replaces the first.
    void attach(InputManager& input);

    // Runs right after each latch of the input manager: a pad unplugged while it held an
    // action did not let go of it, so that let-go is hidden and no shot fires; the charge
    // made so far waits for the next let-go of the shoot key or button.
    void afterLatch(InputManager& input) const;

    // Whether Start went down on any pad at the latest latch.
    bool wasStartPressed(const InputManager& input) const;

    // Whether no action may have the control (Start pauses, the back button goes back).
    static bool isReserved(PadControl control);

private:
    PadBindings();

    std::vector<std::map<std::string, PadControl>> bindings;
    int sourceHandle = 0;
};

} // namespace Quarnel
