// Keys and pads read as menu commands: one step per push of any direction source, a
// repeat only after holding, a stick's dead zone, presses and going back on the let-go
// of what was seen going down, and what each way of listening lets through.

#include "../support/DescribedCase.hpp"

#include "engine/InputManager.hpp"
#include "game/panels/MenuCommandReader.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace
{

using Birdivane::MenuCommand;
using Birdivane::MenuListening;
using Quarnel::InputManager;
using Quarnel::PadState;

using Commands = std::vector<MenuCommand>;

// step() and hold() both move time on by this length, so a hold of one second is about 120
// separate reads.
constexpr float stepLength = 1.f / 120.f;

// A keyboard and four pads that the test holds, latched as the game latches them: one
// step, then the latch.
class MenuCommands : public ::testing::Test
{
protected:
    // The input manager is a singleton shared by the tests, hence the reset before the polls go
    // in. The closing latch is taken with nothing held, so a test's first push is a change from
    // rest.
    void SetUp() override
    {
        InputManager& input = InputManager::getInstance();
        input.reset();
        input.setKeyPoll([this](int code) { return keys.count(code) > 0; });
        // An index past the array is answered with a default PadState instead of an out-of-bounds
        // read.
        input.setPadPoll([this](unsigned pad) { return pad < InputManager::PadCount ? pads[pad] : PadState{}; });
        for (PadState& pad : pads)
            pad.connected = true;
        InputManager::getInstance().update();
    }

    // Both polls captured this fixture's address and the singleton outlives it, so leaving them
    // set would let a later update call into a destroyed object.
    void TearDown() override
    {
        InputManager::getInstance().setKeyPoll(nullptr);
        InputManager::getInstance().setPadPoll(nullptr);
    }

    // One step: the latch of what is held now, then the reader.
    Commands step(MenuListening listening = MenuListening::Everything, float length = stepLength)
    {
        // The latch must come first: read() is handed only a length and a way of listening, so a
        // change to keys or pads reaches it through the input manager.
        InputManager::getInstance().update();
        return reader.read(length, listening);
    }

    // Everything the steps of a stretch of time gave.
    Commands hold(float seconds, MenuListening listening = MenuListening::Everything)
    {
        Commands all;
        // The same held state is latched on every pass, and an empty result means that no step of
        // the stretch gave a command.
        for (float held = 0.f; held < seconds; held += stepLength)
            for (MenuCommand command : step(listening))
                all.push_back(command);
        return all;
    }

    std::set<int> keys;
    PadState pads[InputManager::PadCount];
    // One reader lives through a test because its answers depend on earlier steps: a new push and
    // a long hold look the same in a single latch.
    Birdivane::MenuCommandReader reader;
};

// A way to push each direction: an arrow key, or an axis of some pad.
struct DirectionSource
{
    const char* what;
    MenuCommand expected;
    int key;            // -1 for none
    // The pad, axis and value are used only when key is negative.
    unsigned pad;
    std::size_t axis;
    float value;
};

void PrintTo(const DirectionSource& source, std::ostream* out)
{
    *out << source.what;
}

// Negative axis values mean up or left, positive ones down or right. The stick rows use different
// strengths, the weakest being 55, and the pad rows between them touch all four pads.
const DirectionSource directionSources[] = {
    {"Up arrow", MenuCommand::Up, sf::Keyboard::Up, 0, 0, 0.f},
    {"Down arrow", MenuCommand::Down, sf::Keyboard::Down, 0, 0, 0.f},
    {"Left arrow", MenuCommand::Left, sf::Keyboard::Left, 0, 0, 0.f},
    {"Right arrow", MenuCommand::Right, sf::Keyboard::Right, 0, 0, 0.f},
    {"d-pad up", MenuCommand::Up, -1, 0, 7, -100.f},
    {"d-pad down", MenuCommand::Down, -1, 0, 7, 100.f},
    {"d-pad left on the fourth pad", MenuCommand::Left, -1, 3, 6, -100.f},
    {"d-pad right", MenuCommand::Right, -1, 0, 6, 100.f},
    {"stick up", MenuCommand::Up, -1, 1, 1, -80.f},
    {"stick down", MenuCommand::Down, -1, 0, 1, 70.f},
    {"stick left", MenuCommand::Left, -1, 2, 0, -100.f},
    {"stick right", MenuCommand::Right, -1, 0, 0, 55.f},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from MenuCommands.
class DirectionSources : public MenuCommands, public ::testing::WithParamInterface<DirectionSource>
{
protected:
    // Changes only what is held; the reader notices at the next step().
    void push(bool held)
    {
        const DirectionSource& source = GetParam();
        if (source.key >= 0)
        {
            if (held)
                keys.insert(source.key);
            else
                keys.erase(source.key);
        }
        else
            pads[source.pad].axes[source.axis] = held ? source.value : 0.f;
    }
};

// The first step gives one command, and the hold that stops two steps short of the delay gives
// none. The next hold lasts 2.5 intervals and gives three: one as the delay runs out, then one
// after each of two full intervals. A fourth would need a third interval.
TEST_P(DirectionSources, StepOncePerPushAndRepeatOnlyAfterTheDelay)
{
    const MenuCommand expected = GetParam().expected;
    // The timings are taken from default settings, which the fixture's default-built reader is
    // expected to share.
    const Birdivane::MenuInputSettings settings;
    push(true);
    EXPECT_EQ(step(), Commands{expected});
    EXPECT_EQ(hold(settings.repeatDelay - 2.f * stepLength), Commands{}) << "no repeat before the delay";
    EXPECT_EQ(hold(settings.repeatInterval * 2.5f), (Commands{expected, expected, expected}));
    push(false);
    EXPECT_EQ(step(), Commands{});
    push(true);
    EXPECT_EQ(step(), Commands{expected}) << "a new push steps at once";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DirectionSources, ::testing::ValuesIn(directionSources),
                         describedCaseName<::testing::TestParamInfo<DirectionSource>>);

// Two limits are at work. 49 does not count and 60 does; falling back to 35 still leaves the stick
// pushed, so the second 60 gives nothing, while 20 frees it and the third 60 steps right again. A
// stick trembling around one limit therefore cannot fire repeatedly.
TEST_F(MenuCommands, AStickCountsPastItsDeadZoneAndOnlyAgainOnceNearlyAtRest)
{
    const struct
    {
        float x;
        Commands expected;
    } path[] = {{40.f, {}},  {49.f, {}}, {60.f, {MenuCommand::Right}}, {35.f, {}}, {60.f, {}},
                {20.f, {}},  {60.f, {MenuCommand::Right}}, {0.f, {}},  {-60.f, {MenuCommand::Left}}};
    for (const auto& point : path)
    {
        pads[0].axes[0] = point.x;
        // Steps of zero length let no time pass, so a repeat cannot be mistaken for a new push.
        EXPECT_EQ(step(MenuListening::Everything, 0.f), point.expected) << "stick at " << point.x;
    }
}

TEST_F(MenuCommands, EnterAndPadButtonZeroPressOnTheirLetGoOnce)
{
    keys.insert(sf::Keyboard::Enter);
    EXPECT_EQ(step(), Commands{});
    EXPECT_EQ(hold(1.f), Commands{}) << "holding presses nothing";
    keys.erase(sf::Keyboard::Enter);
    EXPECT_EQ(step(), Commands{MenuCommand::Press});
    EXPECT_EQ(step(), Commands{});

    pads[2].buttons[0] = true;
    step();
    pads[2].buttons[0] = false;
    EXPECT_EQ(step(), Commands{MenuCommand::Press});
}

// Going down gives nothing here either; the command comes with the step that sees the control up
// again.
TEST_F(MenuCommands, EscapeAndPadButtonOneGoBackOnTheirLetGo)
{
    keys.insert(sf::Keyboard::Escape);
    EXPECT_EQ(step(), Commands{});
    keys.erase(sf::Keyboard::Escape);
    EXPECT_EQ(step(), Commands{MenuCommand::Back});

    pads[1].buttons[1] = true;
    EXPECT_EQ(step(), Commands{});
    pads[1].buttons[1] = false;
    EXPECT_EQ(step(), Commands{MenuCommand::Back});
}

TEST_F(MenuCommands, WhatWasHeldBeforeTheReaderListenedNeverActs)
{
    // Held while a match was played (Nothing), let go in the menu that followed.
    keys.insert(sf::Keyboard::Enter);
    keys.insert(sf::Keyboard::Down);
    pads[0].buttons[0] = true;
    pads[0].buttons[1] = true;
    pads[0].axes[7] = 100.f;
    EXPECT_EQ(step(MenuListening::Nothing), Commands{});
    EXPECT_EQ(hold(1.f), Commands{}) << "no step, no repeat for a direction already held";
    keys.clear();
    // A fresh PadState also clears the connected flag, which is set again so that the pad is let
    // go rather than unplugged.
    pads[0] = PadState{};
    pads[0].connected = true;
    EXPECT_EQ(step(), Commands{});
}

// Enter goes down under BackOnly and comes up under Everything, yet gives no Press, because its
// going down was not listened to. Going back works when both halves fall under BackOnly.
TEST_F(MenuCommands, BackOnlyLetsThroughGoingBackAndForgetsTheRest)
{
    // A control waiting for its key: Enter and the arrows are that key.
    keys.insert(sf::Keyboard::Enter);
    keys.insert(sf::Keyboard::Left);
    EXPECT_EQ(step(MenuListening::BackOnly), Commands{});
    keys.clear();
    EXPECT_EQ(step(), Commands{}) << "Enter's let-go after the wait presses nothing";

    pads[0].buttons[1] = true;
    step(MenuListening::BackOnly);
    pads[0].buttons[1] = false;
    EXPECT_EQ(step(MenuListening::BackOnly), Commands{MenuCommand::Back});
    keys.insert(sf::Keyboard::Escape);
    step(MenuListening::BackOnly);
    keys.clear();
    EXPECT_EQ(step(MenuListening::BackOnly), Commands{MenuCommand::Back});
}

// Both the press and the let-go are read under Nothing, where BackOnly would have given Back.
TEST_F(MenuCommands, NothingLetsNothingThroughNotEvenEscape)
{
    keys.insert(sf::Keyboard::Escape);
    step(MenuListening::Nothing);
    keys.clear();
    EXPECT_EQ(step(MenuListening::Nothing), Commands{});
}

TEST_F(MenuCommands, EscapeCanBeLeftToTheScreenWhileThePadStillGoesBack)
{
    Birdivane::MenuInputSettings settings;
    settings.escapeGoesBack = false;
    // Assigning a new reader also drops whatever the old one remembered, so it is done before
    // anything is held.
    reader = Birdivane::MenuCommandReader(settings);
    keys.insert(sf::Keyboard::Escape);
    step();
    keys.clear();
    EXPECT_EQ(step(), Commands{});
    pads[0].buttons[1] = true;
    step();
    pads[0].buttons[1] = false;
    EXPECT_EQ(step(), Commands{MenuCommand::Back});
}

// The axis and button stay set while only the connected flag is off. The second step checks that
// letting go of a button on such a pad is no Press either.
TEST_F(MenuCommands, AGonePadHoldsNothing)
{
    pads[0].axes[7] = -100.f;
    pads[0].buttons[0] = true;
    pads[0].connected = false;
    EXPECT_EQ(step(), Commands{});
    pads[0].buttons[0] = false;
    EXPECT_EQ(step(), Commands{});
}

} // namespace
