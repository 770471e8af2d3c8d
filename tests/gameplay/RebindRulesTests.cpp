/*
 * Pins down how a table of slots, each holding one code, takes a new code. A free code is stored,
 * a code held by another slot trades places, and a reserved code or a slot outside the table
 * leaves everything as it was. A list of cases drives RebindRules::apply, comparing both the
 * outcome and the whole table afterwards. Further tests cover which of several held keys is picked
 * and a caller's own rule for reserved codes. Keys are plain ints here, so no window or key press
 * is needed.
 */
#include "game/settings/RebindRules.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <vector>

using Birdivane::RebindOutcome;
using Birdivane::RebindRules;

namespace
{

// Three slots: W, A, D.
const std::vector<int> startKeys = {sf::Keyboard::W, sf::Keyboard::A, sf::Keyboard::D};

struct RebindCase
{
    const char* what;
    int slot;
    int key;
    RebindOutcome::Kind kind;
    // The slot that got the old key in a swap; -1 for any other outcome.
    int otherSlot;
    std::vector<int> after;
};

const RebindCase rebindCases[] = {
    {"a free key is bound", 0, sf::Keyboard::K, RebindOutcome::Bound, -1,
     {sf::Keyboard::K, sf::Keyboard::A, sf::Keyboard::D}},
    {"the slot's own key changes nothing", 1, sf::Keyboard::A, RebindOutcome::Bound, -1, startKeys},
    {"another slot's key is swapped", 0, sf::Keyboard::D, RebindOutcome::Swapped, 2,
     {sf::Keyboard::D, sf::Keyboard::A, sf::Keyboard::W}},
    {"Escape is refused", 1, sf::Keyboard::Escape, RebindOutcome::Refused, -1, startKeys},
    {"P is refused", 2, sf::Keyboard::P, RebindOutcome::Refused, -1, startKeys},
    {"no key is refused", 2, -1, RebindOutcome::Refused, -1, startKeys},
    {"a slot past the table is refused", 3, sf::Keyboard::K, RebindOutcome::Refused, -1, startKeys},
    {"a negative slot is refused", -1, sf::Keyboard::K, RebindOutcome::Refused, -1, startKeys},
};

} // namespace

TEST(RebindRules, FreeKeysBindTakenKeysSwapReservedKeysAreRefused)
{
    for (const RebindCase& c : rebindCases)
    {
        SCOPED_TRACE(c.what);
        // apply changes the table in place, so each case starts from its own copy and a swap
        // cannot leak into the next.
        std::vector<int> keys = startKeys;
        const RebindOutcome outcome = RebindRules::apply(keys, c.slot, c.key);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.otherSlot, c.otherSlot);
        EXPECT_EQ(keys, c.after);
    }
}

TEST(RebindRules, TheHighestHeldKeyThatIsNotReservedIsPicked)
{
    const struct
    {
        const char* what;
        std::vector<int> held;
        int picked;
    } cases[] = {
        {"several keys: the highest code", {sf::Keyboard::A, sf::Keyboard::Space}, sf::Keyboard::Space},
        {"a reserved key is passed over", {sf::Keyboard::A, sf::Keyboard::P}, sf::Keyboard::A},
        {"Escape above a free key", {sf::Keyboard::K, sf::Keyboard::Escape}, sf::Keyboard::K},
        {"only reserved keys", {sf::Keyboard::P, sf::Keyboard::Escape}, -1},
        {"nothing held", {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RebindRules::pickKey(c.held), c.picked) << c.what;
}

// Over another table (a pad's controls), the caller says what is reserved: the keyboard's
// reserved codes are then free, and the caller's are refused.
TEST(RebindRules, AnotherTablesReservedCodesAreTheCallersOwn)
{
    const auto reservesSeven = [](int code) { return code == 7; };
    std::vector<int> codes = {0, 32, 33};
    EXPECT_EQ(RebindRules::apply(codes, 1, 7, reservesSeven).kind, RebindOutcome::Refused);
    EXPECT_EQ(codes, (std::vector<int>{0, 32, 33}));
    EXPECT_EQ(RebindRules::apply(codes, 1, sf::Keyboard::Escape, reservesSeven).kind, RebindOutcome::Bound);
    // Slot 2 holds 33 and asks for 0, which slot 0 has. Slot 0 gets the 33 in return, and the
    // Escape bound just before in slot 1 stays.
    const RebindOutcome swapped = RebindRules::apply(codes, 2, 0, reservesSeven);
    EXPECT_EQ(swapped.kind, RebindOutcome::Swapped);
    EXPECT_EQ(swapped.otherSlot, 0);
    EXPECT_EQ(codes, (std::vector<int>{33, sf::Keyboard::Escape, 0}));
}
