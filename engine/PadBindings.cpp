/*
 * Turns latched pad states into held actions. The source that attach registers is asked by the
 * input manager, looks up the player's control and tests it against that player's pad. The manager
 * latches pads before actions, so the answer fits the current step. afterLatch compares the two
 * latest pad states, so it has to follow each update.
 */
#include "engine/PadBindings.hpp"

#include "engine/InputManager.hpp"

namespace Quarnel
{

PadBindings& PadBindings::getInstance()
{
    static PadBindings instance;
    return instance;
}

PadBindings::PadBindings()
{
    setDefaults();
}

void PadBindings::bind(const std::string& action, PadControl control, unsigned player)
{
    // Binding player 3 first also creates empty entries for players 0 to 2.
    while (bindings.size() <= player)
        bindings.emplace_back();
    bindings[player][action] = control;
}

PadControl PadBindings::getBound(const std::string& action, unsigned player) const
{
    if (player >= bindings.size())
        return {};
    const auto found = bindings[player].find(action);
    return found == bindings[player].end() ? PadControl{} : found->second;
}

void PadBindings::setDefaults()
{
    for (unsigned player = 0; player < InputManager::PadCount; ++player)
    {
        bind("shoot", PadControl::button(0), player);
        bind("turn_left", PadControl::axis(PadAxisX, -1), player);
        bind("turn_right", PadControl::axis(PadAxisX, 1), player);
    }
}

bool PadBindings::isActionHeld(const InputManager& input, const std::string& action, unsigned player) const
{
    // Pad N plays for player N; a player past the last pad has none.
    if (player >= InputManager::PadCount)
        return false;
    return getBound(action, player).isHeld(input.getPad(player), DeadZone);
}

void PadBindings::attach(InputManager& input)
{
    // Handles start at 1, so the initial 0 removes nothing; a handle from before a manager reset
    // is not reissued.
    input.removeActionSource(sourceHandle);
    const InputManager* manager = &input;
    // The source keeps plain pointers to both objects, so they must outlive it.
    sourceHandle = input.addActionSource(
        [this, manager](const std::string& action, unsigned player) { return isActionHeld(*manager, action, player); });
}

void PadBindings::afterLatch(InputManager& input) const
{
    for (unsigned pad = 0; pad < InputManager::PadCount && pad < bindings.size(); ++pad)
    {
        const PadState& before = input.getPreviousPad(pad);
        if (!before.connected || input.getPad(pad).connected)
            continue;
        // With button 0 held at the last latch and the pad now gone, "shoot" would read as
        // released; clearing its previous state prevents that.
        for (const auto& binding : bindings[pad])
            if (binding.second.isHeld(before, DeadZone))
                input.forgetLetGo(binding.first, pad);
    }
}

bool PadBindings::wasStartPressed(const InputManager& input) const
{
    for (unsigned pad = 0; pad < InputManager::PadCount; ++pad)
        if (input.wasPadButtonPressed(pad, StartButton))
            return true;
    return false;
}

bool PadBindings::isReserved(PadControl control)
{
    // The kind matters because an axis can share a button's number, such as axis 7 and Start.
    return control.kind == PadControl::Button && (control.index == StartButton || control.index == BackButton);
}

} // namespace Quarnel
