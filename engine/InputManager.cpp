#include "engine/InputManager.hpp"

#include "core/KeyboardSnapshot.hpp"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <cmath>
#include <iterator>

namespace Quarnel
{

namespace
{

// The keyboard as the latest latch read it: one question to the display per latch.
bool pollRealKeyboard(int keyCode)
{
    return KeyboardSnapshot::getInstance().isHeld(keyCode);
}

// Whether a latch's states hold a key or an action (absent counts as up).
template <class Key>
bool isHeldIn(const std::map<Key, bool>& states, const Key& key)
{
    auto found = states.find(key);
    return found != states.end() && found->second;
}

PadState pollRealPad(unsigned pad)
{
    // SFML refreshes the pads while the window's events are taken.
    PadState state;
    state.connected = sf::Joystick::isConnected(pad);
    if (!state.connected)
        return state;
    const unsigned buttonCount = sf::Joystick::getButtonCount(pad);
    for (unsigned button = 0; button < state.buttons.size() && button < buttonCount; ++button)
        state.buttons[button] = sf::Joystick::isButtonPressed(pad, button);
    for (unsigned axis = 0; axis < state.axes.size(); ++axis)
    {
        const auto sfAxis = static_cast<sf::Joystick::Axis>(axis);
        if (sf::Joystick::hasAxis(pad, sfAxis))
            state.axes[axis] = sf::Joystick::getAxisPosition(pad, sfAxis);
    }
    return state;
}

// A poll's answer kept within what a pad can report: a NaN or an axis past its end
// never reaches the game.
PadState sanitised(PadState state)
{
    if (!state.connected)
        return PadState{};
    for (float& axis : state.axes)
        axis = std::isfinite(axis) ? std::fmax(-100.f, std::fmin(100.f, axis)) : 0.f;
    return state;
}

const PadState noPad{};

} // namespace

InputManager& InputManager::getInstance()
{
    static InputManager instance;
    return instance;
}

InputManager::InputManager() : keyPoll(pollRealKeyboard), padPoll(pollRealPad) {}

void InputManager::bindKey(const std::string& action, int keyCode, unsigned playerIndex)
{
    while (bindings.size() <= playerIndex)
        bindings.emplace_back();
    bindings[playerIndex][action] = keyCode;
}

int InputManager::getBoundKey(const std::string& action, unsigned playerIndex) const
{
    if (playerIndex >= bindings.size())
        return -1;
    return bindings[playerIndex].at(action);
}

bool InputManager::isActionDown(const std::string& action, unsigned playerIndex) const
{
    const auto sole = soleSources.find(playerIndex);
    if (sole != soleSources.end())
        return actionSources.at(sole->second)(action, playerIndex);
    const int key = getBoundKey(action, playerIndex);
    if (key != -1 && isKeyHeld(key))
        return true;
    for (const auto& source : actionSources)
    {
        if (source.second(action, playerIndex))
            return true;
    }
    return false;
}

bool InputManager::wasActionReleased(const std::string& action, unsigned playerIndex) const
{
    if (playerIndex >= currentActionStates.size() || playerIndex >= previousActionStates.size())
        return false;
    return isHeldIn(previousActionStates[playerIndex], action) && !isHeldIn(currentActionStates[playerIndex], action);
}

void InputManager::forgetLetGo(const std::string& action, unsigned playerIndex)
{
    if (playerIndex >= previousActionStates.size())
        return;
    auto found = previousActionStates[playerIndex].find(action);
    if (found != previousActionStates[playerIndex].end())
        found->second = false;
}

int InputManager::addActionSource(ActionSource source)
{
    if (!source)
        return 0;
    const int handle = nextSourceHandle++;
    actionSources[handle] = std::move(source);
    return handle;
}

void InputManager::removeActionSource(int handle)
{
    actionSources.erase(handle);
    for (auto sole = soleSources.begin(); sole != soleSources.end();)
        sole = sole->second == handle ? soleSources.erase(sole) : std::next(sole);
}

void InputManager::setSoleSource(unsigned playerIndex, int handle)
{
    if (actionSources.count(handle) > 0)
        soleSources[playerIndex] = handle;
}

void InputManager::clearSoleSource(unsigned playerIndex)
{
    soleSources.erase(playerIndex);
}

bool InputManager::wasKeyReleased(int keyCode) const
{
    if (isHeldIn(currentKeyStates, keyCode))
        return false;
    return isHeldIn(previousKeyStates, keyCode);
}

bool InputManager::isKeyHeld(int keyCode) const
{
    if (keyCode < 0 || keyCode >= KeyCount)
        return false;
    if (keyPoll(keyCode))
        return true;
    // Held by its events, unless the poll saw it down at the last latch and up now: then
    // it was let go, and its let-go event is only late.
    return eventHeldKeys.count(keyCode) > 0 && !polledLast[static_cast<std::size_t>(keyCode)];
}

void InputManager::update()
{
    previousKeyStates = currentKeyStates;
    if (realKeyboard)
        KeyboardSnapshot::getInstance().refresh();
    takeKeyEvents();
    for (int code = 0; code < KeyCount; ++code)
    {
        const bool polled = keyPoll(code);
        bool evented = eventHeldKeys.count(code) > 0;
        // A let-go the poll sees ends the hold now; its event, when it comes, tells nothing new.
        if (evented && !polled && polledLast[static_cast<std::size_t>(code)])
        {
            eventHeldKeys.erase(code);
            evented = false;
            releasedAhead[static_cast<std::size_t>(code)] = true;
        }
        // A press the poll sees before any event of it: its events, if the window sends
        // them, are on their way and will tell the same press again.
        std::uint8_t& ahead = polledAhead[static_cast<std::size_t>(code)];
        if (polled && !evented && !polledLast[static_cast<std::size_t>(code)])
            ahead = pollLeadLatches;
        else if (ahead > 0)
            --ahead;
        polledLast[static_cast<std::size_t>(code)] = polled;
        currentKeyStates[code] = evented || polled;
    }

    // Pads are latched before the actions, so a source that reads the latched pads
    // sees this step's state.
    previousPads = currentPads;
    for (unsigned pad = 0; pad < PadCount; ++pad)
        currentPads[pad] = sanitised(padPoll(pad));

    // Actions are latched for every player with a bindings entry, over the actions
    // the entry names, so a let-go is seen whether a key or a source held the action.
    previousActionStates.swap(currentActionStates);
    currentActionStates.assign(bindings.size(), {});
    for (std::size_t player = 0; player < bindings.size(); ++player)
    {
        for (const auto& binding : bindings[player])
            currentActionStates[player][binding.first] = isActionDown(binding.first, static_cast<unsigned>(player));
    }

    if (currentKeyStates != previousKeyStates || currentActionStates != previousActionStates ||
        currentPads != previousPads)
        ++changeCount;
}

void InputManager::takeKeyEvents()
{
    // Each latch takes a key's events up to its first change, so a press and a let-go
    // that came in one frame are seen by two latches in turn, never merged into none.
    // Repeats of a held key change nothing and are simply taken.
    std::set<int> changed;
    std::deque<KeyEvent> later;
    for (const KeyEvent& event : pendingKeyEvents)
    {
        if (changed.count(event.keyCode) > 0)
        {
            later.push_back(event);
            continue;
        }
        // A key let go ahead of its events: what they still say up to its let-go (the
        // keyboard's repeats of the press) is old news.
        if (releasedAhead[static_cast<std::size_t>(event.keyCode)])
        {
            if (!event.pressed)
                releasedAhead[static_cast<std::size_t>(event.keyCode)] = false;
            continue;
        }
        const bool held = eventHeldKeys.count(event.keyCode) > 0;
        if (held == event.pressed)
            continue;
        // The late events of a press the poll already saw begin and end: the press was
        // played when the poll saw it, and is not played twice. A key still down is held
        // by its events from here on, as by the poll.
        std::uint8_t& ahead = polledAhead[static_cast<std::size_t>(event.keyCode)];
        if (event.pressed && ahead > 0)
        {
            ahead = 0;
            if (!keyPoll(event.keyCode))
            {
                changed.insert(event.keyCode);
                continue;
            }
        }
        if (event.pressed)
            eventHeldKeys.insert(event.keyCode);
        else
            eventHeldKeys.erase(event.keyCode);
        changed.insert(event.keyCode);
    }
    pendingKeyEvents.swap(later);
}

void InputManager::pushKeyEvent(int keyCode, bool pressed)
{
    if (keyCode < 0 || keyCode >= KeyCount)
        return;
    pendingKeyEvents.push_back({keyCode, pressed});
}

void InputManager::releaseEventKeys()
{
    // A key counts as held when its events, taken or waiting, leave it pressed.
    std::set<int> held = eventHeldKeys;
    for (const KeyEvent& event : pendingKeyEvents)
    {
        if (event.pressed)
            held.insert(event.keyCode);
        else
            held.erase(event.keyCode);
    }
    for (int code : held)
        pendingKeyEvents.push_back({code, false});
}

void InputManager::setKeyPoll(KeyPoll poll)
{
    realKeyboard = !poll;
    keyPoll = poll ? std::move(poll) : KeyPoll(pollRealKeyboard);
}

void InputManager::setPadPoll(PadPoll poll)
{
    padPoll = poll ? std::move(poll) : PadPoll(pollRealPad);
}

const PadState& InputManager::getPad(unsigned pad) const
{
    return pad < PadCount ? currentPads[pad] : noPad;
}

const PadState& InputManager::getPreviousPad(unsigned pad) const
{
    return pad < PadCount ? previousPads[pad] : noPad;
}

bool InputManager::wasPadButtonPressed(unsigned pad, unsigned button) const
{
    if (pad >= PadCount || button >= PadState{}.buttons.size())
        return false;
    return currentPads[pad].buttons[button] && !previousPads[pad].buttons[button];
}

void InputManager::reset()
{
    currentKeyStates.clear();
    previousKeyStates.clear();
    bindings.clear();
    pendingKeyEvents.clear();
    eventHeldKeys.clear();
    polledAhead.fill(0);
    polledLast.fill(false);
    releasedAhead.fill(false);
    actionSources.clear();
    soleSources.clear();
    currentActionStates.clear();
    previousActionStates.clear();
    currentPads.fill(PadState{});
    previousPads.fill(PadState{});
}

void setDefaultBindings()
{
    struct Default
    {
        int left, right, shoot;
    };
    const Default defaults[4] = {
        {sf::Keyboard::A, sf::Keyboard::D, sf::Keyboard::W},
        {sf::Keyboard::F, sf::Keyboard::H, sf::Keyboard::T},
        {sf::Keyboard::J, sf::Keyboard::L, sf::Keyboard::I},
        {sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Up},
    };
    InputManager& input = InputManager::getInstance();
    for (unsigned player = 0; player < 4; ++player)
    {
        input.bindKey("turn_left", defaults[player].left, player);
        input.bindKey("turn_right", defaults[player].right, player);
        input.bindKey("shoot", defaults[player].shoot, player);
    }
}

} // namespace Quarnel
