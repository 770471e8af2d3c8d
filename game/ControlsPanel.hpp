#pragma once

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
    // "reset" was pressed.
    std::function<void()> reset;
    // "return" was pressed.
    std::function<void()> back;
};

// The controls panel of the main menu: one button per player and action showing the
// bound key, and the rebinding of a slot (click its button, then hold the new key).
// Slot = 3 x player index + action index (shoot, turn left, turn right).
class ControlsPanel
{
public:
    // Number of control buttons: three actions for each of four players.
    static constexpr int slotCount = 12;

    // Names the twelve control buttons ("pl1UP" ... "pl4RIGHT").
    ControlsPanel();

    // The widget file the panel is loaded from.
    static const std::string widgetFile;

    // What a control button shows while it waits for its key.
    static const std::string waitingLabel;

    // The hint line's answer to a key that no slot may take.
    static const std::string reservedHint;

    // Loads the panel (hidden), labels every control button with its bound key and
    // connects the buttons to the handlers.
    void build(PanelLoader& loader, const ControlsPanelHandlers& handlers);

    // The panel's widgets (empty before the first build).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // Whether a control button waits for a key.
    bool isWaitingForKey() const { return waitingForKey; }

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

    // Gives the waiting button its label back and stops waiting.
    void cancelRebind();

    // Restores the default bindings and relabels every button; a waiting slot stays armed.
    void resetControls();

private:
    void relabelAll();
    void bindSlot(int slot, int key);

    std::shared_ptr<bgui::Group> group;
    bool waitingForKey = false;
    int selectedSlot = 0;
    sf::String savedButtonText;
    std::array<std::string, slotCount> controlButtonNames;
};

} // namespace Birdivane
