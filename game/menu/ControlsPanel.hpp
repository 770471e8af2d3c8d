#pragma once

#include "engine/PadControl.hpp"
#include "game/settings/PadCapture.hpp"

#include <SFML/System/String.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class PanelLoader;

// What the controls panel's buttons do; the menu screen supplies its own operations.
struct ControlsPanelHandlers
{
    // A control button was pressed; the argument is its slot.
    std::function<void(int)> rebind;
    // A pad control button was pressed; the argument is its slot.
    std::function<void(int)> padRebind;
    // "reset" was pressed.
    std::function<void()> reset;
    // "return" was pressed.
    std::function<void()> back;
};

// The controls panel of the main menu: per player and action one button showing the
// bound key and one showing the player's pad control, and the rebinding of either
// (click its button, then hold the new key, or push the new pad control).
// Slot = 3 x player index + action index (shoot, turn left, turn right), for both kinds.
class ControlsPanel
{
public:
    // Number of control buttons: three actions for each of four players.
    static constexpr int slotCount = 12;

    // Names the twelve key buttons ("pl1UP" ... "pl4RIGHT") and the twelve pad buttons
    // ("pl1PadUP" ... "pl4PadRIGHT").
    ControlsPanel();

    // The widget file the panel is loaded from.
    static const std::string widgetFile;

    // What a control button shows while it waits for its key.
    static const std::string waitingLabel;

    // What a pad button shows while it waits for its pad control.
    static const std::string padWaitingLabel;

    // What the hint line says while a pad button waits.
    static const std::string padWaitingHint;

    // The hint line's answer to a pad control that no slot may take.
    static const std::string padReservedHint;

    // The hint line's answer to a key that no slot may take.
    static const std::string reservedHint;

    // Loads the panel (hidden), labels every control button with its bound key and
    // connects the buttons to the handlers.
    void build(PanelLoader& loader, const ControlsPanelHandlers& handlers);

    // The panel's widgets (empty before the first build).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // Whether a control button waits for a key.
    bool isWaitingForKey() const { return waitingForKey; }

    // Whether a pad button waits for a pad control.
    bool isWaitingForPad() const { return waitingForPad; }

    // Marks the slot's button as waiting for a key ("press a key"); a button that was
    // already waiting gets its label back first.
    void beginRebind(int slot);

    // Binds the highest held key that is not reserved to the waiting slot; when only
    // reserved keys are held the slot keeps waiting and the hint line says why.
    void captureKey();

    // Gives the key to the waiting slot by the rebinding rules: a reserved key is
    // refused, a key of another slot is swapped with it, and the hint line and both
    // buttons show what happened.
    void applyRebind(int key);

    // Marks the slot's pad button as waiting for a pad control; a button that was already
    // waiting (key or pad) gets its label back first.
    void beginPadRebind(int slot);

    // Binds the pad control pushed since the last look, on any pad, to the waiting pad
    // slot; a control kept for the game (Start, the back button) is refused, the slot
    // goes on waiting and the hint line says why.
    void capturePad();

    // Gives the pad control to the waiting pad slot by the rebinding rules, within that
    // player's pad: a reserved control is refused, one another slot of the pad has is
    // swapped with it.
    void applyPadRebind(Quarnel::PadControl control);

    // Gives the waiting button (key or pad) its label back, stops waiting and puts the
    // panel's first hint back in place of the last rebind's message.
    void cancelRebind();

    // A waiting slot takes what the poll reports (a key that came without an event, or a
    // pad control); true while a slot waits.
    bool capture();

    // Restores the default keys and pad controls and relabels every button; a waiting
    // slot stays armed.
    void resetControls();

private:
    void relabelAll();
    void bindSlot(int slot, int key);
    void bindPadSlot(int slot, Quarnel::PadControl control);
    void restoreWaitingButton();
    void beginWaiting(const std::string& buttonName, int slot, const std::string& label);

    std::shared_ptr<bgui::Group> group;
    bool waitingForKey = false;
    bool waitingForPad = false;
    int selectedSlot = 0;
    sf::String savedButtonText;
    sf::String openingHint; // the hint line as the widget file has it
    std::array<std::string, slotCount> controlButtonNames;
    std::array<std::string, slotCount> padButtonNames;
    PadCapture padCapture;
};

} // namespace Birdivane
