/*
 * Runs the panel where players change their keys. Each button is a slot number that encodes a
 * player and an action, and that number leads to the button's name, its binding and its label. A
 * rebind starts with beginRebind, which blanks the label, and ends with captureKey binding a held
 * key or cancelRebind restoring the old label.
 */
#include "game/ControlsPanel.hpp"

#include "core/Game.hpp"
#include "engine/InputManager.hpp"
#include "game/KeyNames.hpp"
#include "game/PanelLoader.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"

#include <SFML/System/Err.hpp>

namespace Birdivane
{

namespace
{

// The three actions of a player in slot order, with the suffix of their buttons' names.
struct SlotAction
{
    const char* action;
    const char* buttonSuffix;
};
// The order matters: a slot's remainder by 3 picks the entry here. Slot 4 is player 1, action 1,
// so its button is "pl2LEFT" and its action "turn_left".
const SlotAction slotActions[3] = {{"shoot", "UP"}, {"turn_left", "LEFT"}, {"turn_right", "RIGHT"}};

int playerOf(int slot)
{
    return slot / 3;
}

int actionOf(int slot)
{
    return slot % 3;
}

// The label of the key bound to a slot's action.
const std::string& boundKeyName(int slot)
{
    const unsigned player = static_cast<unsigned>(playerOf(slot));
    return keyName(Quarnel::InputManager::getInstance().getBoundKey(slotActions[actionOf(slot)].action, player));
}

} // namespace

const std::string ControlsPanel::widgetFile = "../assets/GUIs/Controls.txt";

ControlsPanel::ControlsPanel()
{
    for (int slot = 0; slot < slotCount; ++slot)
        controlButtonNames[static_cast<std::size_t>(slot)] =
            "pl" + std::to_string(playerOf(slot) + 1) + slotActions[actionOf(slot)].buttonSuffix;
}

void ControlsPanel::build(PanelLoader& loader, const ControlsPanelHandlers& handlers)
{
    group = loader.load(widgetFile, PanelStart::Hidden);
    // Labels come from the current bindings, and the widgets have to be loaded before they can be
    // given any.
    relabelAll();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // The handler is copied into the callback, which may run long after the handlers passed in
        // are gone.
        auto rebind = handlers.rebind;
        loader.connectButton(widgetFile, controlButtonNames[static_cast<std::size_t>(slot)],
                             [rebind, slot] { rebind(slot); });
    }
    loader.connectButton(widgetFile, "reset", handlers.reset);
    loader.connectButton(widgetFile, "return", handlers.back);
}

void ControlsPanel::beginRebind(int slot)
{
    if (slot < 0 || slot >= slotCount)
        return;
    // Another slot may still be waiting, so its label is put back first. This also covers choosing
    // the same slot twice: the real label is restored before it is read again, so the blank is
    // never saved as the old text.
    if (waitingForKey)
        setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], savedButtonText);
    const std::string& name = controlButtonNames[static_cast<std::size_t>(slot)];
    if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name))
        savedButtonText = button->getText();
    selectedSlot = slot;
    waitingForKey = true;
    // A blank label marks the button that waits for its key.
    setButtonText(name, " ");
}

void ControlsPanel::captureKey()
{
    // Every held key is applied in turn, so with several held the highest code wins.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    for (int code = 0; code < Quarnel::InputManager::KeyCount; ++code)
    {
        // With no key held nothing changes, and the panel goes on waiting.
        if (input.isKeyHeld(code))
        {
            waitingForKey = false;
            applyRebind(code);
        }
    }
}

void ControlsPanel::applyRebind(int key)
{
    const int action = actionOf(selectedSlot);
    // Both tests are needed for a negative slot: -1 gives action -1, but -3 gives action 0.
    if (action < 0 || selectedSlot < 0)
    {
        sf::err() << "maths don't make sense anymore";
        return;
    }
    Quarnel::InputManager::getInstance().bindKey(slotActions[action].action, key,
                                                 static_cast<unsigned>(playerOf(selectedSlot)));
    setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], keyName(key));
}

void ControlsPanel::cancelRebind()
{
    setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], savedButtonText);
    waitingForKey = false;
}

void ControlsPanel::resetControls()
{
    // The bindings are reset first, since the labels are read back from them.
    Quarnel::setDefaultBindings();
    relabelAll();
}

void ControlsPanel::relabelAll()
{
    for (int slot = 0; slot < slotCount; ++slot)
        setButtonText(controlButtonNames[static_cast<std::size_t>(slot)], boundKeyName(slot));
}

} // namespace Birdivane
