// Pad controls by name (the panel's labels, the settings file's names) and the capture
// of a new control for a waiting pad slot.
#include "engine/InputManager.hpp"
#include "engine/PadControl.hpp"
#include "game/settings/PadCapture.hpp"
#include "game/settings/PadControlNames.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

using Birdivane::PadCapture;
using Quarnel::InputManager;
using Quarnel::PadControl;
using Quarnel::PadState;

namespace
{

// Every control a pad has, so each name can be checked to read back.
std::vector<PadControl> everyControl()
{
    // An axis counts as two controls, one for each direction, so it is listed twice.
    std::vector<PadControl> controls;
    for (unsigned button = 0; button < PadState{}.buttons.size(); ++button)
        controls.push_back(PadControl::button(button));
    for (unsigned axis = 0; axis < Quarnel::PadAxisCount; ++axis)
        for (int direction : {-1, 1})
            controls.push_back(PadControl::axis(axis, direction));
    return controls;
}

// The table pins exact spellings, where direction -1 is left or up and 1 is right or down. The
// loop over every control then checks the round trip, and the last loop checks that near misses
// are refused.
TEST(PadControlNames, LabelsAreReadableAndFileNamesReadBackToTheSameControl)
{
    const struct
    {
        PadControl control;
        const char* label;
        const char* fileName;
    } cases[] = {
        {PadControl::button(0), "Button 0", "Button0"},
        {PadControl::button(31), "Button 31", "Button31"},
        {PadControl::axis(Quarnel::PadAxisX, -1), "Stick left", "X-"},
        {PadControl::axis(Quarnel::PadAxisY, 1), "Stick down", "Y+"},
        {PadControl::axis(Quarnel::PadAxisV, -1), "Right stick up", "V-"},
        {PadControl::axis(Quarnel::PadAxisPovX, 1), "D-pad right", "PovX+"},
        {PadControl::axis(Quarnel::PadAxisZ, 1), "Axis Z +", "Z+"},
        {PadControl{}, "None", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Birdivane::padControlLabel(c.control), c.label);
        EXPECT_EQ(Birdivane::padControlFileName(c.control), c.fileName);
    }

    std::set<std::string> labels;
    for (const PadControl& control : everyControl())
    {
        const std::string name = Birdivane::padControlFileName(control);
        EXPECT_TRUE(Birdivane::padControlFromFileName(name) == control) << name;
        // insert() reports false for a label already in the set, which would mean two controls
        // that a player could not tell apart.
        EXPECT_TRUE(labels.insert(Birdivane::padControlLabel(control)).second) << "one label per control";
    }
    // Reading is exact: case, spaces, a missing direction sign and a number one past Button31 each
    // make the name unknown, and the answer is a control of kind None.
    for (const char* wrong : {"", "Button", "Button32", "Button-1", "button0", "Button 0", "X", "X+ ", "PovZ+", "W"})
        EXPECT_EQ(Birdivane::padControlFromFileName(wrong).kind, PadControl::None) << '"' << wrong << '"';
}

// Pads the test holds by hand, read by the capture through the input manager's latch.
class Capture : public ::testing::Test
{
protected:
    // The table test calls this again for each case, so it must work on a used fixture: every pad
    // is rebuilt from a default state before the closing latch.
    void SetUp() override
    {
        input.setKeyPoll([](int) { return false; });
        input.setPadPoll([this](unsigned pad) { return pad < pads.size() ? pads[pad] : PadState{}; });
        for (PadState& pad : pads)
        {
            pad = PadState{};
            pad.connected = true;
        }
        input.update();
    }

    // The pad poll reads this fixture's array, so it must be gone before the fixture is.
    void TearDown() override
    {
        input.setKeyPoll(nullptr);
        input.setPadPoll(nullptr);
    }

    InputManager& input = InputManager::getInstance();
    // Edits here stay unseen by the capture until input.update() latches them.
    std::array<PadState, InputManager::PadCount> pads{};
    PadCapture capture;
};

// What is held in before is latched ahead of start(), so it belongs to the starting state and is
// not taken. Only what push adds afterwards can be. A trigger resting at -100 gives nothing while
// it stays there, but moving it to 100 gives Z in the positive direction. An axis exactly at
// Threshold is refused, so the limit has to be exceeded.
TEST_F(Capture, TakesWhatIsPushedSinceTheWaitBeganPastAClearThreshold)
{
    const struct
    {
        const char* what;
        std::function<void(PadState&)> before; // held as the wait begins
        std::function<void(PadState&)> push;   // then
        unsigned pad;
        PadControl taken;
    } cases[] = {
        {"a button pressed", [](PadState&) {}, [](PadState& p) { p.buttons[4] = true; }, 3, PadControl::button(4)},
        {"the stick pushed left", [](PadState&) {}, [](PadState& p) { p.axes[Quarnel::PadAxisX] = -90.f; }, 0,
         PadControl::axis(Quarnel::PadAxisX, -1)},
        {"the d-pad pushed right", [](PadState&) {}, [](PadState& p) { p.axes[Quarnel::PadAxisPovX] = 100.f; }, 1,
         PadControl::axis(Quarnel::PadAxisPovX, 1)},
        {"a stick pushed halfway is not clear enough", [](PadState&) {},
         [](PadState& p) { p.axes[Quarnel::PadAxisY] = PadCapture::Threshold; }, 0, PadControl{}},
        {"the button that opened the wait, still held", [](PadState& p) { p.buttons[0] = true; }, [](PadState&) {},
         2, PadControl{}},
        {"a trigger resting at its end", [](PadState& p) { p.axes[Quarnel::PadAxisZ] = -100.f; }, [](PadState&) {},
         0, PadControl{}},
        {"a trigger pulled from its rest", [](PadState& p) { p.axes[Quarnel::PadAxisZ] = -100.f; },
         [](PadState& p) { p.axes[Quarnel::PadAxisZ] = 100.f; }, 0, PadControl::axis(Quarnel::PadAxisZ, 1)},
        {"an unplugged pad", [](PadState& p) { p.connected = false; }, [](PadState& p) { p.buttons[2] = true; }, 1,
         PadControl{}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, a button or axis left over from the previous case would still be held in
        // this one. The capture itself is not rebuilt, so start() has to begin a new wait from the
        // latched state.
        SetUp();
        c.before(pads[c.pad]);
        input.update();
        capture.start(input);
        c.push(pads[c.pad]);
        input.update();
        const PadControl taken = capture.poll(input);
        EXPECT_TRUE(taken == c.taken) << Birdivane::padControlLabel(taken);
    }
}

// The second start() finds button 0 already down, so that press does not count. One poll sees it
// released, the next press is taken, and a further latch with the button still down gives None.
TEST_F(Capture, AHeldControlIsTakenOnceAndAgainOnlyAfterItWasLetGo)
{
    capture.start(input);
    pads[0].buttons[0] = true;
    input.update();
    capture.start(input); // the press that opened the wait
    pads[0].buttons[0] = false;
    input.update();
    EXPECT_EQ(capture.poll(input).kind, PadControl::None);
    pads[0].buttons[0] = true;
    input.update();
    EXPECT_TRUE(capture.poll(input) == PadControl::button(0));
    // Nothing has changed in pads, so this latch stands for the button simply being held for
    // another frame.
    input.update();
    EXPECT_EQ(capture.poll(input).kind, PadControl::None) << "a held button is taken once";
}

} // namespace
