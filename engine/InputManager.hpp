#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quarnel
{

// What one gamepad reports at a moment: SFML's buttons (0 to 31) and axes (X, Y, Z,
// R, U, V, PovX, PovY in SFML's order, each -100 to 100).
struct PadState
{
    bool connected = false;
    std::array<bool, 32> buttons{};
    std::array<float, 8> axes{};

    bool operator==(const PadState& other) const
    {
        return connected == other.connected && buttons == other.buttons && axes == other.axes;
    }
    bool operator!=(const PadState& other) const { return !(*this == other); }
};

// One player's actions ("turn_left", "turn_right", "shoot") mapped to key codes.
using PlayerBindings = std::map<std::string, int>;

// Maps each player's actions to keyboard keys and latches the keyboard and the
// gamepads once per step, so the game can ask whether an action's key is held now and whether a key
// was let go in the last step. Key codes are SFML's (0 to 100; -1 means none).
// Besides polling the keyboard it takes the window's key events, so a key pressed
// and let go between two frames is still seen: held at one latch, let go at the next.
class InputManager
{
public:
    // How the keyboard is asked whether a key is held; tests replace it. The real
    // keyboard is read once per latch, and answers as it was then.
    using KeyPoll = std::function<bool(int keyCode)>;

    // Something besides the keyboard that can hold a player's action (a gamepad, a
    // computer player): asked whether it holds the action right now.
    using ActionSource = std::function<bool(const std::string& action, unsigned playerIndex)>;

    // How a gamepad is asked for its state; tests replace it.
    using PadPoll = std::function<PadState(unsigned pad)>;

    // Number of key codes the latch covers (SFML's A to Pause).
    static constexpr int KeyCount = 101;

    // Number of gamepads the latch covers.
    static constexpr unsigned PadCount = 4;

    // The one input manager of the program, created on first use.
    static InputManager& getInstance();

    // Binds a key to a player's action, replacing the action's earlier key.
    void bindKey(const std::string& action, int keyCode, unsigned playerIndex);

    // The key bound to a player's action, or -1 for a player without bindings.
    int getBoundKey(const std::string& action, unsigned playerIndex) const;

    // Whether the action is held right now (live, not latched): by its key or by any
    // action source.
    bool isActionDown(const std::string& action, unsigned playerIndex) const;

    // Whether the action was held at the previous latch and is up at the latest one,
    // whatever held it (the key, a source, or both in turn).
    bool wasActionReleased(const std::string& action, unsigned playerIndex) const;

    // Hides the let-go of an action that the latest latch saw, for a holder that went
    // away rather than let go (a pad unplugged mid-charge): nothing fires on it.
    void forgetLetGo(const std::string& action, unsigned playerIndex);

    // Adds a source of held actions; returns the handle that removes it.
    int addActionSource(ActionSource source);

    // Removes a source added earlier (and its hold on a player, if any); an unknown
    // handle is ignored.
    void removeActionSource(int handle);

    // Gives a player's actions to one source alone: from now on the player's keys and
    // every other source are ignored for that player (a computer's seat, which no
    // person's key may steer). An unknown handle is ignored.
    void setSoleSource(unsigned playerIndex, int handle);

    // Gives a player's actions back to the keys and all sources.
    void clearSoleSource(unsigned playerIndex);

    // Whether the key was held at the previous latch and is up at the latest one.
    bool wasKeyReleased(int keyCode) const;

    // Whether a key is held right now: by the keyboard poll, or by a key event the
    // latch has taken whose let-go it has not taken yet.
    bool isKeyHeld(int keyCode) const;

    // The per-step latch of all key codes and of every bound player's actions; it
    // first takes the waiting key events.
    void update();

    // Records a key pressed or let go (from the window's key events) for the next latches.
    void pushKeyEvent(int keyCode, bool pressed);

    // Lets go of every key that events hold: the window lost the keyboard, so their
    // let-go events will never come.
    void releaseEventKeys();

    // How many latches have seen a key, a pad or an action change: a screen that keeps
    // its frame as a picture knows from a new count that input may have changed it.
    unsigned long getChangeCount() const { return changeCount; }

    // Replaces the keyboard poll (an empty function restores the real keyboard).
    void setKeyPoll(KeyPoll poll);

    // Replaces the gamepad poll (an empty function restores the real pads).
    void setPadPoll(PadPoll poll);

    // A pad's state at the latest latch (a pad past the last, or never latched, is
    // disconnected with nothing held).
    const PadState& getPad(unsigned pad) const;

    // A pad's state at the latch before the latest.
    const PadState& getPreviousPad(unsigned pad) const;

    // Whether a pad button was up at the previous latch and is down at the latest.
    bool wasPadButtonPressed(unsigned pad, unsigned button) const;

    // Number of players that have a bindings entry (entries may be empty).
    std::size_t getBindingsCount() const { return bindings.size(); }

    // Forgets latched key and action states, bindings and action sources; used by
    // tests for a clean start.
    void reset();

private:
    InputManager();

    struct KeyEvent
    {
        int keyCode;
        bool pressed;
    };

    void takeKeyEvents();

    std::map<int, bool> currentKeyStates;
    std::map<int, bool> previousKeyStates;
    std::vector<PlayerBindings> bindings;
    KeyPoll keyPoll;
    bool realKeyboard = true; // the poll reads the keyboard snapshot, refreshed at each latch
    std::deque<KeyEvent> pendingKeyEvents;
    std::set<int> eventHeldKeys; // held according to the key events taken so far
    // The window sends a key's events at the next frame, while the poll reads the key as
    // it is now: a press the poll saw first waits this many latches (two frames of the
    // most steps a frame runs) for its events, which then tell nothing new.
    static constexpr std::uint8_t pollLeadLatches = 64;
    std::array<std::uint8_t, KeyCount> polledAhead{};
    std::array<bool, KeyCount> polledLast{};
    // Keys whose let-go the poll saw before its event came.
    std::array<bool, KeyCount> releasedAhead{};
    std::map<int, ActionSource> actionSources;
    std::map<unsigned, int> soleSources; // player index to the one source holding it
    PadPoll padPoll;
    unsigned long changeCount = 0;
    std::array<PadState, PadCount> currentPads{};
    std::array<PadState, PadCount> previousPads{};
    int nextSourceHandle = 1;
    // Latched action states by player, then action name.
    std::vector<std::map<std::string, bool>> currentActionStates;
    std::vector<std::map<std::string, bool>> previousActionStates;
};

// Binds the twelve default keys: A/D/W, F/H/T, J/L/I and Left/Right/Up.
void setDefaultBindings();

} // namespace Quarnel
