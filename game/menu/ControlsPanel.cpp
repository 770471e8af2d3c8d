/*
 * Lets twelve slots be given new keys and pad controls. Once beginRebind or beginPadRebind has
 * armed a slot, capture polls the input until something usable is held or pushed, and the
 * rebinding rules then refuse it, bind it or swap it with another slot. The bindings themselves
 * live in InputManager and PadBindings, and the buttons are labelled from there. Both kinds of
 * rebinding share selectedSlot and savedButtonText, so at most one slot waits at a time.
 */
#include "game/menu/ControlsPanel.hpp"

#include "core/Game.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/settings/KeyNames.hpp"
#include "game/settings/PadControlNames.hpp"
#include "game/settings/RebindRules.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Label.hpp"

#include <SFML/System/Err.hpp>

#include <vector>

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
// Indexed by actionOf, as actionTitles is, so both lists must keep the same order; otherwise the
// hint line would name a different action from the one bound.
const SlotAction slotActions[3] = {{"shoot", "UP"}, {"turn_left", "LEFT"}, {"turn_right", "RIGHT"}};

// Player index from 0: slot 7 gives 7 / 3 = 2, the player shown as number 3, and actionOf gives 7
// % 3 = 1, turn left.
int playerOf(int slot)
{
    return slot / 3;
}

int actionOf(int slot)
{
    return slot % 3;
}

// The action names as the hint line shows them.
const char* const actionTitles[3] = {N_("Shoot"), N_("Turn left"), N_("Turn right")};

// The key bound to a slot's action.
int boundKey(int slot)
{
    const unsigned player = static_cast<unsigned>(playerOf(slot));
    return Quarnel::InputManager::getInstance().getBoundKey(slotActions[actionOf(slot)].action, player);
}

// The label of the key bound to a slot's action.
const std::string& boundKeyName(int slot)
{
    return keyName(boundKey(slot));
}

// The pad control bound to a slot's action.
Quarnel::PadControl boundPadControl(int slot)
{
    const unsigned player = static_cast<unsigned>(playerOf(slot));
    return Quarnel::PadBindings::getInstance().getBound(slotActions[actionOf(slot)].action, player);
}

// Pad controls are offered to the rebinding rules by their conflict codes, in which a
// button's code is its number; these are the codes kept for the game.
bool isReservedPadCode(int code)
{
    return Quarnel::PadBindings::isReserved(Quarnel::PadControl::button(static_cast<unsigned>(code)));
}

// "Player 2 Turn left": a slot as the hint line names it.
std::string slotTitle(int slot)
{
    return fillIn(fillIn(tr("Player {number} {action}"), "number", std::to_string(playerOf(slot) + 1)), "action",
                  tr(actionTitles[actionOf(slot)]));
}

// The line under the panel's title, which says what the last key press did.
void setHint(const std::string& text)
{
    // Without the label in the GUI the message is dropped, so callers need not check for it.
    if (auto hint = Quarnel::Game::getInstance().gui.get<bgui::Label>("controlsHint"))
        hint->setText(shown(text));
}

} // namespace

const std::string ControlsPanel::widgetFile = "../assets/GUIs/Controls.txt";
// N_ only marks these texts for translation; tr translates them where they are shown.
const std::string ControlsPanel::waitingLabel = N_("press a key");
const std::string ControlsPanel::reservedHint = N_("Escape and P are kept for leaving and pausing a match");
const std::string ControlsPanel::padWaitingLabel = N_("press or push");
const std::string ControlsPanel::padWaitingHint =
    N_("Press a pad button, or push a stick, d-pad or trigger well past halfway");
const std::string ControlsPanel::padReservedHint = N_("Start and Button 1 are kept for pausing and going back");

ControlsPanel::ControlsPanel()
{
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // Slot 7 becomes "pl3LEFT" and "pl3PadLEFT". The names must match the widgets in the
        // panel's file, since the buttons are looked up by them.
        const std::string player = "pl" + std::to_string(playerOf(slot) + 1);
        controlButtonNames[static_cast<std::size_t>(slot)] = player + slotActions[actionOf(slot)].buttonSuffix;
        padButtonNames[static_cast<std::size_t>(slot)] = player + "Pad" + slotActions[actionOf(slot)].buttonSuffix;
    }
}

void ControlsPanel::build(PanelLoader& loader, const ControlsPanelHandlers& handlers)
{
    group = loader.load(widgetFile, PanelStart::Hidden);
    // Read straight after loading, before a rebind can write its message there, because
    // cancelRebind puts this text back.
    if (auto hint = Quarnel::Game::getInstance().gui.get<bgui::Label>("controlsHint"))
        openingHint = hint->getText();
    relabelAll();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // The lambda takes its own copy of the handler and the slot, as the button can be pressed
        // long after this call and its reference to the handlers have ended.
        auto rebind = handlers.rebind;
        loader.connectButton(widgetFile, controlButtonNames[static_cast<std::size_t>(slot)],
                             [rebind, slot] { rebind(slot); });
        auto padRebind = handlers.padRebind;
        loader.connectButton(widgetFile, padButtonNames[static_cast<std::size_t>(slot)],
                             [padRebind, slot] { padRebind(slot); });
    }
    loader.connectButton(widgetFile, "reset", handlers.reset);
    loader.connectButton(widgetFile, "return", handlers.back);
}

void ControlsPanel::beginRebind(int slot)
{
    // A slot out of range is ignored before anything changes, so a wait already under way goes on.
    if (slot < 0 || slot >= slotCount)
        return;
    beginWaiting(controlButtonNames[static_cast<std::size_t>(slot)], slot, tr(waitingLabel));
    waitingForKey = true;
}

// The half of arming a slot that keys and pads share. It leaves both waiting flags off, and the
// caller then sets the one for its kind.
void ControlsPanel::beginWaiting(const std::string& buttonName, int slot, const std::string& label)
{
    // Must come first, while the flags, selectedSlot and savedButtonText still describe the
    // previous wait. It also matters when the same button is pressed twice: its real label is back
    // before it is saved again, so the waiting text is not saved in its place.
    restoreWaitingButton();
    if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(buttonName))
        savedButtonText = button->getText();
    selectedSlot = slot;
    waitingForKey = false;
    waitingForPad = false;
    setButtonText(buttonName, label);
}

void ControlsPanel::captureKey()
{
    // With several keys held the highest code wins; keys the game keeps for itself are
    // passed over, and when only those are held the slot goes on waiting.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    std::vector<int> held;
    for (int code = 0; code < Quarnel::InputManager::KeyCount; ++code)
        if (input.isKeyHeld(code))
            held.push_back(code);
    // With nothing held the wait simply goes on until a later poll.
    if (held.empty())
        return;
    const int key = RebindRules::pickKey(held);
    if (key < 0)
    {
        setHint(tr(reservedHint));
        return;
    }
    // Ends the wait before the key is applied; applyRebind needs only selectedSlot, which keeps
    // its value.
    waitingForKey = false;
    applyRebind(key);
}

void ControlsPanel::applyRebind(int key)
{
    // In C++ a remainder keeps the sign, so slot -1 gives action -1, but slot -3 gives 0. That is
    // why the slot itself is tested as well.
    const int action = actionOf(selectedSlot);
    if (action < 0 || selectedSlot < 0)
    {
        sf::err() << "maths don't make sense anymore";
        return;
    }
    // Holds the keys of all players' slots, as keys share one keyboard: a key can be swapped
    // between two players. The index in the list is the slot.
    std::vector<int> slotKeys;
    for (int slot = 0; slot < slotCount; ++slot)
        slotKeys.push_back(boundKey(slot));
    const RebindOutcome outcome = RebindRules::apply(slotKeys, selectedSlot, key);
    if (outcome.kind == RebindOutcome::Refused)
    {
        setHint(tr(reservedHint));
        return;
    }
    bindSlot(selectedSlot, key);
    if (outcome.kind == RebindOutcome::Swapped)
    {
        // Taken from slotKeys after the rules have run on it; this is the key the other slot is
        // bound to and the hint names.
        const int taken = slotKeys[static_cast<std::size_t>(outcome.otherSlot)];
        bindSlot(outcome.otherSlot, taken);
        setHint(fillIn(fillIn(fillIn(tr("{key} was {slot}'s: it has {other} now"), "key", keyName(key)), "slot",
                              slotTitle(outcome.otherSlot)),
                       "other", keyName(taken)));
    }
    else
        setHint(slotTitle(selectedSlot) + ": " + keyName(key));
}

// Changes the binding and the button's label together, so that the panel keeps showing what the
// input manager holds.
void ControlsPanel::bindSlot(int slot, int key)
{
    Quarnel::InputManager::getInstance().bindKey(slotActions[actionOf(slot)].action, key,
                                                 static_cast<unsigned>(playerOf(slot)));
    setButtonText(controlButtonNames[static_cast<std::size_t>(slot)], keyName(key));
}

void ControlsPanel::beginPadRebind(int slot)
{
    if (slot < 0 || slot >= slotCount)
        return;
    beginWaiting(padButtonNames[static_cast<std::size_t>(slot)], slot, tr(padWaitingLabel));
    waitingForPad = true;
    // What the pads hold as the wait begins (the button that opened it) is not taken.
    padCapture.start(Quarnel::InputManager::getInstance());
    // Set after beginWaiting, so the instructions replace whatever an earlier rebind left on the
    // hint line.
    setHint(tr(padWaitingHint));
}

void ControlsPanel::capturePad()
{
    const Quarnel::PadControl control = padCapture.poll(Quarnel::InputManager::getInstance());
    if (control.kind == Quarnel::PadControl::None)
        return;
    // Tested while waitingForPad is still set, so a reserved control leaves the slot armed for the
    // next poll.
    if (Quarnel::PadBindings::isReserved(control))
    {
        setHint(tr(padReservedHint));
        return;
    }
    waitingForPad = false;
    applyPadRebind(control);
}

void ControlsPanel::applyPadRebind(Quarnel::PadControl control)
{
    // The swap rule runs within the player's own pad: the three slots of the player.
    const int player = playerOf(selectedSlot);
    // Indexed by action from 0 to 2, not by slot, which is why the rules below get
    // actionOf(selectedSlot) and answer with an action index.
    std::vector<int> padCodes;
    for (int action = 0; action < 3; ++action)
        padCodes.push_back(boundPadControl(3 * player + action).conflictCode());
    const RebindOutcome outcome =
        RebindRules::apply(padCodes, actionOf(selectedSlot), control.conflictCode(), isReservedPadCode);
    if (outcome.kind == RebindOutcome::Refused)
    {
        setHint(tr(padReservedHint));
        return;
    }
    // Must be read before bindPadSlot overwrites it, as a swap hands this control to the other
    // slot. The list above has only conflict codes, not the controls themselves.
    const Quarnel::PadControl old = boundPadControl(selectedSlot);
    bindPadSlot(selectedSlot, control);
    if (outcome.kind == RebindOutcome::Swapped)
    {
        // Turns the action index back into a slot: for player index 2 and action 2 it is 3 * 2 + 2
        // = 8.
        const int other = 3 * player + outcome.otherSlot;
        bindPadSlot(other, old);
        setHint(fillIn(fillIn(fillIn(tr("{key} was {slot}'s: it has {other} now"), "key", padControlLabel(control)),
                              "slot", slotTitle(other)),
                       "other", padControlLabel(old)));
    }
    else
        setHint(fillIn(fillIn(fillIn(tr("{slot}: {control} on pad {pad}"), "slot", slotTitle(selectedSlot)), "control",
                              padControlLabel(control)),
                       "pad", std::to_string(player + 1)));
}

void ControlsPanel::bindPadSlot(int slot, Quarnel::PadControl control)
{
    Quarnel::PadBindings::getInstance().bind(slotActions[actionOf(slot)].action, control,
                                             static_cast<unsigned>(playerOf(slot)));
    setButtonText(padButtonNames[static_cast<std::size_t>(slot)], padControlLabel(control));
}

// Puts the saved label back on the button that waits. Both flags are never set together, so at
// most one button changes, and with neither set nothing happens.
void ControlsPanel::restoreWaitingButton()
{
    if (waitingForKey)
        setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], utf8Of(savedButtonText));
    if (waitingForPad)
        setButtonText(padButtonNames[static_cast<std::size_t>(selectedSlot)], utf8Of(savedButtonText));
}

void ControlsPanel::cancelRebind()
{
    // Comes before the flags are cleared, since they tell which of the two buttons to restore.
    restoreWaitingButton();
    waitingForKey = false;
    waitingForPad = false;
    // The opening text was saved as the label held it, so it goes back directly and not through
    // setHint, which would convert it again.
    if (auto hint = Quarnel::Game::getInstance().gui.get<bgui::Label>("controlsHint"))
        hint->setText(openingHint);
}

void ControlsPanel::resetControls()
{
    Quarnel::setDefaultBindings();
    Quarnel::PadBindings::getInstance().setDefaults();
    relabelAll();
}

void ControlsPanel::relabelAll()
{
    for (int slot = 0; slot < slotCount; ++slot)
    {
        setButtonText(controlButtonNames[static_cast<std::size_t>(slot)], boundKeyName(slot));
        setButtonText(padButtonNames[static_cast<std::size_t>(slot)], padControlLabel(boundPadControl(slot)));
    }
}

// The answer tells whether a slot was waiting when the poll began, so it is also true for the poll
// that ends the wait and for one that finds nothing.
bool ControlsPanel::capture()
{
    if (waitingForKey)
        captureKey();
    else if (waitingForPad)
        capturePad();
    else
        return false;
    return true;
}

} // namespace Birdivane
