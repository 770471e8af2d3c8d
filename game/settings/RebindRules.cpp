/*
 * Decides which key a control slot receives and updates the slot table, trading keys when another
 * slot has the wanted one.
 */
#include "game/settings/RebindRules.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

namespace Birdivane
{

bool RebindRules::isReserved(int keyCode)
{
    return keyCode == sf::Keyboard::Escape || keyCode == sf::Keyboard::P;
}

int RebindRules::pickKey(const std::vector<int>& heldKeys)
{
    // Starting below every valid code makes -1 the answer for an empty list too.
    int picked = -1;
    for (int key : heldKeys)
        if (!isReserved(key) && key > picked)
            picked = key;
    return picked;
}

RebindOutcome RebindRules::apply(std::vector<int>& slotKeys, int slot, int key)
{
    return apply(slotKeys, slot, key, isReserved);
}

RebindOutcome RebindRules::apply(std::vector<int>& slotKeys, int slot, int key,
                                 const std::function<bool(int)>& isReservedCode)
{
    // Starts as Refused, so the early return reports a refusal with the table untouched.
    RebindOutcome outcome;
    if (slot < 0 || static_cast<std::size_t>(slot) >= slotKeys.size() || key < 0 || isReservedCode(key))
        return outcome;

    // For example, giving key 3 to slot 0 of {22, 0, 3} leaves {3, 0, 22}, with otherSlot 2.
    const auto owner = std::find(slotKeys.begin(), slotKeys.end(), key);
    const auto mine = slotKeys.begin() + slot;
    if (owner != slotKeys.end() && owner != mine)
    {
        // The other slot takes this slot's old key, so neither is left without one.
        *owner = *mine;
        outcome.kind = RebindOutcome::Swapped;
        outcome.otherSlot = static_cast<int>(owner - slotKeys.begin());
    }
    else
        outcome.kind = RebindOutcome::Bound;
    *mine = key;
    return outcome;
}

} // namespace Birdivane
