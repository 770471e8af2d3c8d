#pragma once

#include <functional>
#include <vector>

namespace Birdivane
{

// What happened when a key was offered to a slot.
struct RebindOutcome
{
    enum Kind
    {
        // The key was free (or already the slot's own): the slot now has it.
        Bound,
        // The key belonged to another slot: the two slots traded keys.
        Swapped,
        // The key is kept for the game itself: nothing changed.
        Refused
    };
    Kind kind = Refused;
    // The slot that gave its key up in a swap, -1 otherwise.
    int otherSlot = -1;
};

// The rules of giving a key to a control slot, over a plain table of one key code per
// slot (-1 for none): keys the game keeps for itself (leaving, pausing) are refused, and
// a key already used by another slot is swapped, so one key never fires two actions.
// The table knows nothing of keyboards or buttons, so pad slots can follow the same rules.
class RebindRules
{
public:
    // The keys no slot may take: Escape (leaves a match) and P (pauses it).
    static bool isReserved(int keyCode);

    // Of the keys held now (ascending codes), the one a waiting slot takes: the highest
    // that is not reserved, or -1 when every held key is reserved.
    static int pickKey(const std::vector<int>& heldKeys);

    // Gives `key` to `slot` in `slotKeys` by the rules above. A slot outside the table
    // is refused.
    static RebindOutcome apply(std::vector<int>& slotKeys, int slot, int key);

    // The same rules over a table of other codes (a pad's controls), with what is kept
    // for the game told by `isReservedCode`.
    static RebindOutcome apply(std::vector<int>& slotKeys, int slot, int key,
                               const std::function<bool(int)>& isReservedCode);
};

} // namespace Birdivane
