// Gamepad play: pad N holds player N's actions through its bound controls, beside the
// keys, with a dead zone on the axes; the let-go of a pad button fires like a key's,
// and a pad unplugged mid-hold fires nothing.
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/PadControl.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

using namespace Quarnel;

namespace
{

// Four pads and a keyboard the test holds by hand, the default keys and pad controls.
class Pads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input.reset();
        setDefaultBindings();
        bindings.setDefaults();
        bindings.attach(input);
        input.setKeyPoll([this](int key) { return held.count(key) > 0; });
        input.setPadPoll([this](unsigned pad) { return pad < pads.size() ? pads[pad] : PadState{}; });
        held.clear();
        for (PadState& pad : pads)
        {
            pad = PadState{};
            pad.connected = true;
        }
    }

    void TearDown() override
    {
        input.setKeyPoll(nullptr);
        input.setPadPoll(nullptr);
        bindings.setDefaults();
    }

    // One frame's latch, as the frame loop runs it.
    void latch()
    {
        input.update();
        bindings.afterLatch(input);
    }

    InputManager& input = InputManager::getInstance();
    PadBindings& bindings = PadBindings::getInstance();
    std::array<PadState, InputManager::PadCount> pads{};
    std::set<int> held;
};

const char* const actionNames[] = {"shoot", "turn_left", "turn_right"};

struct HoldCase
{
    const char* what;
    unsigned pad;
    std::function<void(PadState&)> push;
    // What player 0 to 3 hold, as "shoot", "turn_left" or "turn_right"; "" for nothing.
    std::array<const char*, 4> holds;
    // A control bound before the pads are read, or none.
    const char* rebindAction = nullptr;
    PadControl rebindTo{};
};

TEST_F(Pads, EachPadHoldsItsOwnPlayersActionsThroughTheBoundControls)
{
    const HoldCase cases[] = {
        {"button 0 shoots for the pad's player", 2, [](PadState& p) { p.buttons[0] = true; }, {"", "", "shoot", ""}},
        {"the stick pushed left turns left", 0, [](PadState& p) { p.axes[PadAxisX] = -100.f; },
         {"turn_left", "", "", ""}},
        {"the stick pushed right turns right", 3, [](PadState& p) { p.axes[PadAxisX] = 80.f; },
         {"", "", "", "turn_right"}},
        {"the d-pad turns as the stick does", 1, [](PadState& p) { p.axes[PadAxisPovX] = 100.f; },
         {"", "turn_right", "", ""}},
        {"a drifting stick inside the dead zone turns nothing", 0,
         [](PadState& p) { p.axes[PadAxisX] = -PadBindings::DeadZone; }, {"", "", "", ""}},
        {"just past the dead zone turns", 0, [](PadState& p) { p.axes[PadAxisX] = -PadBindings::DeadZone - 1.f; },
         {"turn_left", "", "", ""}},
        {"other buttons and the other stick hold nothing", 1,
         [](PadState& p) {
             p.buttons[2] = true;
             p.axes[PadAxisY] = 100.f;
             p.axes[PadAxisU] = -100.f;
         },
         {"", "", "", ""}},
        {"an unplugged pad holds nothing", 2,
         [](PadState& p) {
             p.connected = false;
             p.buttons[0] = true;
         },
         {"", "", "", ""}},
        {"a rebound shoot leaves button 0 idle", 0, [](PadState& p) { p.buttons[0] = true; }, {"", "", "", ""},
         "shoot", PadControl::button(3)},
        {"a rebound shoot takes its new button", 0, [](PadState& p) { p.buttons[3] = true; },
         {"shoot", "", "", ""}, "shoot", PadControl::button(3)},
        {"shoot bound to the stick pushed down", 0, [](PadState& p) { p.axes[PadAxisY] = 90.f; },
         {"shoot", "", "", ""}, "shoot", PadControl::axis(PadAxisY, 1)},
    };
    for (const HoldCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.rebindAction)
            bindings.bind(c.rebindAction, c.rebindTo, 0);
        c.push(pads[c.pad]);
        latch();
        for (unsigned player = 0; player < 4; ++player)
            for (const char* action : actionNames)
                EXPECT_EQ(input.isActionDown(action, player), std::string(c.holds[player]) == action)
                    << "player " << player << " " << action;
    }
    EXPECT_FALSE(bindings.isActionHeld(input, "shoot", InputManager::PadCount)) << "a fifth player has no pad";
}

TEST_F(Pads, KeysKeepWorkingBesideThePad)
{
    held.insert(sf::Keyboard::D);
    pads[0].axes[PadAxisX] = -100.f;
    latch();
    EXPECT_TRUE(input.isActionDown("turn_left", 0));
    EXPECT_TRUE(input.isActionDown("turn_right", 0));

    // Holding the shoot key and the button, the shot is let go only when both are.
    held = {sf::Keyboard::W};
    pads[0] = PadState{};
    pads[0].connected = true;
    pads[0].buttons[0] = true;
    latch();
    held.clear();
    latch();
    EXPECT_FALSE(input.wasActionReleased("shoot", 0));
    pads[0].buttons[0] = false;
    latch();
    EXPECT_TRUE(input.wasActionReleased("shoot", 0));
}

// The let-go of button 0 is seen once, at the latch after it goes up, as a key's is.
TEST_F(Pads, ThePadButtonsLetGoIsLatchedOnce)
{
    const struct
    {
        bool button, down, letGo;
    } frames[] = {{false, false, false}, {true, true, false}, {true, true, false},
                  {false, false, true},  {false, false, false}, {true, true, false}, {false, false, true}};
    int index = 0;
    for (const auto& frame : frames)
    {
        pads[1].buttons[0] = frame.button;
        latch();
        EXPECT_EQ(input.isActionDown("shoot", 1), frame.down) << "frame " << index;
        EXPECT_EQ(input.wasActionReleased("shoot", 1), frame.letGo) << "frame " << index;
        EXPECT_FALSE(input.wasActionReleased("shoot", 0)) << "frame " << index;
        ++index;
    }
}

// Unplugged mid-charge, the pad did not let go: no shot fires. Plugged back in, it plays
// again, and its let-go then fires.
TEST_F(Pads, APadUnpluggedMidChargeFiresNothingAndPlaysAgainWhenBack)
{
    pads[2].buttons[0] = true;
    latch();
    latch();
    ASSERT_TRUE(input.isActionDown("shoot", 2));

    pads[2].connected = false;
    latch();
    EXPECT_FALSE(input.isActionDown("shoot", 2));
    EXPECT_FALSE(input.wasActionReleased("shoot", 2)) << "the unplug is no let-go";
    latch();
    EXPECT_FALSE(input.wasActionReleased("shoot", 2));

    // Meanwhile the player's keys work.
    held.insert(sf::Keyboard::J);
    latch();
    EXPECT_TRUE(input.isActionDown("turn_left", 2));
    held.clear();

    // Back with the button still down, then let go: one let-go.
    pads[2].connected = true;
    latch();
    EXPECT_TRUE(input.isActionDown("shoot", 2));
    pads[2].buttons[0] = false;
    latch();
    EXPECT_TRUE(input.wasActionReleased("shoot", 2));

    // A pad unplugged while holding nothing changes nothing; one turning stops turning.
    pads[3].axes[PadAxisX] = 100.f;
    latch();
    pads[3].connected = false;
    latch();
    EXPECT_FALSE(input.isActionDown("turn_right", 3));
    EXPECT_FALSE(input.wasActionReleased("turn_right", 3));
}

TEST_F(Pads, StartOnAnyPadIsSeenOnceWhenPressed)
{
    latch();
    EXPECT_FALSE(bindings.wasStartPressed(input));
    pads[3].buttons[PadBindings::StartButton] = true;
    latch();
    EXPECT_TRUE(bindings.wasStartPressed(input));
    latch();
    EXPECT_FALSE(bindings.wasStartPressed(input)) << "held, it is not pressed again";
    EXPECT_FALSE(input.isActionDown("shoot", 3)) << "Start holds no action";
}

TEST(PadControl, StartAndTheBackButtonAreReservedAndTheStickAndDpadXAreOneControl)
{
    EXPECT_TRUE(PadBindings::isReserved(PadControl::button(PadBindings::StartButton)));
    EXPECT_TRUE(PadBindings::isReserved(PadControl::button(PadBindings::BackButton)));
    EXPECT_FALSE(PadBindings::isReserved(PadControl::button(0)));
    EXPECT_FALSE(PadBindings::isReserved(PadControl::axis(PadAxisZ, 1)));

    EXPECT_EQ(PadControl::axis(PadAxisX, -1).conflictCode(), PadControl::axis(PadAxisPovX, -1).conflictCode());
    EXPECT_NE(PadControl::axis(PadAxisX, -1).conflictCode(), PadControl::axis(PadAxisX, 1).conflictCode());
    EXPECT_NE(PadControl::axis(PadAxisY, 1).conflictCode(), PadControl::axis(PadAxisPovY, 1).conflictCode());
    EXPECT_NE(PadControl::button(31).conflictCode(), PadControl::axis(PadAxisX, -1).conflictCode());

    // Out of range makes no control, which nothing holds.
    EXPECT_EQ(PadControl::button(32).kind, PadControl::None);
    EXPECT_EQ(PadControl::axis(PadAxisCount, 1).kind, PadControl::None);
    EXPECT_EQ(PadControl::axis(PadAxisX, 0).kind, PadControl::None);
    EXPECT_EQ(PadControl{}.conflictCode(), -1);
    PadState all;
    all.connected = true;
    all.buttons.fill(true);
    all.axes.fill(100.f);
    EXPECT_FALSE(PadControl{}.isHeld(all, 0.f));
}

} // namespace
