#include "engine/InputManager.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include <stdexcept>

using namespace Quarnel;

namespace
{

// A keyboard the test presses by hand, put in place of the real one.
class Input : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input.setKeyPoll([this](int key) {
            polled.insert(key);
            return held.count(key) > 0;
        });
    }

    // One frame's latch, as the frame loop runs it after the screen and the physics.
    void latch() { input.update(); }

    InputManager& input = InputManager::getInstance();
    std::set<int> held;
    std::set<int> polled;
};

TEST_F(Input, DefaultBindingsOfTheFourPlayers)
{
    setDefaultBindings();

    struct Binding
    {
        unsigned player;
        const char* action;
        int key;
    };
    const Binding defaults[] = {
        {0, "turn_left", sf::Keyboard::A},    {0, "turn_right", sf::Keyboard::D},     {0, "shoot", sf::Keyboard::W},
        {1, "turn_left", sf::Keyboard::F},    {1, "turn_right", sf::Keyboard::H},     {1, "shoot", sf::Keyboard::T},
        {2, "turn_left", sf::Keyboard::J},    {2, "turn_right", sf::Keyboard::L},     {2, "shoot", sf::Keyboard::I},
        {3, "turn_left", sf::Keyboard::Left}, {3, "turn_right", sf::Keyboard::Right}, {3, "shoot", sf::Keyboard::Up},
    };
    for (const Binding& b : defaults)
        EXPECT_EQ(input.getBoundKey(b.action, b.player), b.key) << "player " << b.player << " " << b.action;
    EXPECT_EQ(input.getBoundKey("shoot", 3), 73);
    EXPECT_EQ(input.getBoundKey("turn_left", 1), 5);
    EXPECT_EQ(input.getBindingsCount(), 4u);
}

TEST_F(Input, APlayerWithoutBindingsHasNoKeyAndNoAction)
{
    setDefaultBindings();
    for (int key = 0; key < InputManager::KeyCount; ++key)
        held.insert(key);

    EXPECT_EQ(input.getBoundKey("shoot", 4), -1);
    EXPECT_FALSE(input.isActionDown("shoot", 4));
    EXPECT_EQ(input.getBoundKey("shoot", 4000000000u), -1);
}

TEST_F(Input, BindingAFarPlayerGrowsTheTableWithEmptyEntries)
{
    setDefaultBindings();
    input.bindKey("shoot", 57, 6);

    EXPECT_EQ(input.getBindingsCount(), 7u);
    EXPECT_EQ(input.getBoundKey("shoot", 6), 57);
    // Players 4 and 5 exist but have nothing bound; asking for an unbound action of an
    // existing player is a programming error the manager reports by throwing.
    for (unsigned player : {4u, 5u})
        EXPECT_THROW(input.getBoundKey("shoot", player), std::out_of_range) << "player " << player;
    EXPECT_THROW(input.getBoundKey("turn_left", 6), std::out_of_range);
}

TEST_F(Input, RebindingReplacesAndTheDefaultsComeBackLeavingLaterPlayers)
{
    setDefaultBindings();
    input.bindKey("turn_left", 25, 0);
    input.bindKey("shoot", 57, 6);
    EXPECT_EQ(input.getBoundKey("turn_left", 0), 25);

    setDefaultBindings();

    EXPECT_EQ(input.getBoundKey("turn_left", 0), sf::Keyboard::A);
    EXPECT_EQ(input.getBoundKey("shoot", 6), 57);
    EXPECT_EQ(input.getBindingsCount(), 7u);
}

TEST_F(Input, IsActionDownIsLiveAndSharedKeysServeEveryPlayer)
{
    input.bindKey("shoot", sf::Keyboard::Space, 0);
    input.bindKey("turn_left", sf::Keyboard::Space, 2);
    EXPECT_FALSE(input.isActionDown("shoot", 0));

    // No latch in between: the answer follows the keyboard at once.
    held.insert(sf::Keyboard::Space);
    EXPECT_TRUE(input.isActionDown("shoot", 0));
    EXPECT_TRUE(input.isActionDown("turn_left", 2));
    held.clear();
    EXPECT_FALSE(input.isActionDown("shoot", 0));
}

TEST_F(Input, AnActionBoundToNoKeyIsNeverDownAndPollsNothing)
{
    input.bindKey("shoot", -1, 0);
    held.insert(-1);
    EXPECT_FALSE(input.isActionDown("shoot", 0));
    EXPECT_EQ(polled.count(-1), 0u);
}

TEST_F(Input, AKeyHeldForManyFramesIsReportedLetGoInExactlyOneFrame)
{
    const int w = sf::Keyboard::W;
    input.bindKey("shoot", w, 0);
    EXPECT_FALSE(input.wasKeyReleased(sf::Keyboard::Escape)) << "nothing is let go before the first latch";

    held.insert(w);
    for (int frame = 0; frame < 30; ++frame)
    {
        latch();
        EXPECT_FALSE(input.wasKeyReleased(w)) << "frame " << frame;
        EXPECT_TRUE(input.isActionDown("shoot", 0));
    }

    held.erase(w);
    // Between the let-go and the next latch the live query already says up, while
    // the latched report still waits for that latch.
    EXPECT_FALSE(input.isActionDown("shoot", 0));
    EXPECT_FALSE(input.wasKeyReleased(w));

    latch();
    EXPECT_TRUE(input.wasKeyReleased(w));
    EXPECT_FALSE(input.isActionDown("shoot", 0));

    for (int frame = 0; frame < 5; ++frame)
    {
        latch();
        EXPECT_FALSE(input.wasKeyReleased(w)) << "frame " << frame << " after the let-go";
    }
}

// The keyboard poll alone cannot see a tap between two latches; the key events can.
TEST_F(Input, AKeyPressedAndLetGoBetweenTwoLatchesIsNeverReportedByThePollAlone)
{
    const int escape = sf::Keyboard::Escape;
    latch();
    held.insert(escape);
    held.erase(escape);
    latch();
    EXPECT_FALSE(input.wasKeyReleased(escape));
    latch();
    EXPECT_FALSE(input.wasKeyReleased(escape));
}

// What each latch reports after a list of key events that all came before the first.
TEST_F(Input, KeyEventsBetweenLatchesAreSeenOneChangeOfAKeyPerLatch)
{
    const int w = sf::Keyboard::W;
    const int a = sf::Keyboard::A;
    struct Latched
    {
        bool held;
        bool letGo;
    };
    struct Row
    {
        const char* what;
        std::vector<std::pair<int, bool>> events; // key, pressed
        std::vector<Latched> w;                   // W at each latch in turn
    };
    const std::vector<Row> rows = {
        {"a tap is held at one latch and let go at the next", {{w, true}, {w, false}},
         {{true, false}, {false, true}, {false, false}}},
        {"two taps are two let-gos", {{w, true}, {w, false}, {w, true}, {w, false}},
         {{true, false}, {false, true}, {true, false}, {false, true}, {false, false}}},
        {"repeats of a held key change nothing", {{w, true}, {w, true}, {w, true}, {w, false}},
         {{true, false}, {false, true}, {false, false}}},
        {"another key's events do not hold W back", {{a, true}, {a, false}, {w, true}, {w, false}},
         {{true, false}, {false, true}, {false, false}}},
        {"a let-go of a key never pressed is nothing", {{w, false}}, {{false, false}, {false, false}}},
        {"codes outside the latch are ignored", {{101, true}, {-1, true}}, {{false, false}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        input.reset();
        latch();
        for (const auto& [key, pressed] : row.events)
            input.pushKeyEvent(key, pressed);
        EXPECT_FALSE(input.isKeyHeld(w)) << "nothing is taken before the latch";
        for (std::size_t n = 0; n < row.w.size(); ++n)
        {
            latch();
            EXPECT_EQ(input.isKeyHeld(w), row.w[n].held) << "latch " << n;
            EXPECT_EQ(input.wasKeyReleased(w), row.w[n].letGo) << "latch " << n;
        }
        EXPECT_FALSE(input.isKeyHeld(101));
    }
}

TEST_F(Input, AnActionTappedBetweenFramesIsDownUntilTheLatchTakesItsLetGo)
{
    setDefaultBindings();
    latch();
    input.pushKeyEvent(sf::Keyboard::D, true);
    input.pushKeyEvent(sf::Keyboard::D, false);
    EXPECT_FALSE(input.isActionDown("turn_right", 0));
    latch();
    EXPECT_TRUE(input.isActionDown("turn_right", 0));
    latch();
    EXPECT_FALSE(input.isActionDown("turn_right", 0));
}

// Keys held when the window loses the keyboard never get their let-go events.
TEST_F(Input, LosingTheKeyboardLetsGoOfEveryKeyTheEventsHold)
{
    latch();
    input.pushKeyEvent(sf::Keyboard::W, true);
    latch();
    input.pushKeyEvent(sf::Keyboard::Up, true); // pressed, not yet taken
    input.releaseEventKeys();
    latch();
    EXPECT_TRUE(input.wasKeyReleased(sf::Keyboard::W));
    EXPECT_TRUE(input.isKeyHeld(sf::Keyboard::Up));
    latch();
    EXPECT_TRUE(input.wasKeyReleased(sf::Keyboard::Up));
    latch();
    EXPECT_FALSE(input.isKeyHeld(sf::Keyboard::W));
    EXPECT_FALSE(input.isKeyHeld(sf::Keyboard::Up));
}

// A key both held on the keyboard and pressed by events is let go when both say so.
TEST_F(Input, ThePollAndTheEventsTogetherHoldAKey)
{
    const int w = sf::Keyboard::W;
    held.insert(w);
    input.pushKeyEvent(w, true);
    input.pushKeyEvent(w, false);
    latch();
    latch();
    EXPECT_TRUE(input.isKeyHeld(w));
    EXPECT_FALSE(input.wasKeyReleased(w));
    held.erase(w);
    latch();
    EXPECT_TRUE(input.wasKeyReleased(w));
}

// The keyboard's poll reads the keys as they are now, while their events wait in the
// window's queue until the next frame: a tap the poll already caught comes again a frame
// later as its events. Read step by step as the menu reads it (the screen's update, then
// the latch), each tap must be one press, whichever source saw it first.
TEST_F(Input, ATapSeenByThePollAndLaterByItsEventsIsOnePress)
{
    struct Step
    {
        bool polledDown;    // the key as the poll finds it in this step
        int eventsPushed;   // 0 none, 1 a press, 2 a press and a let-go, 3 a let-go (the frame's events)
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        int presses;
    };
    const Step idle{false, 0};
    std::vector<Step> idleSteps(70, idle);
    const auto then = [&](std::vector<Step> steps, const std::vector<Step>& more) {
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const Case cases[] = {
        {"the poll catches a short tap, its events come a frame later",
         {{true, 0}, {false, 0}, {false, 2}, idle, idle, idle}, 1},
        {"the poll catches the tap over several steps, then its events", {{true, 0}, {true, 0}, {false, 0}, {false, 2}, idle, idle}, 1},
        {"the events come first and the poll after them", {{false, 1}, {true, 0}, {true, 3}, idle, idle}, 1},
        {"a held key seen by both", {{true, 0}, {true, 1}, {true, 0}, {false, 3}, idle, idle}, 1},
        {"two quick taps only the events saw", {{false, 2}, idle, idle, {false, 2}, idle, idle}, 2},
        {"a tap only the poll saw (no window events), then much later an evented tap",
         then(then({{true, 0}, {false, 0}}, idleSteps), {{false, 2}, idle, idle}), 2},
    };
    const int down = sf::Keyboard::Down;
    for (const Case& c : cases)
    {
        // Start from a released key with nothing pending.
        held.clear();
        for (int i = 0; i < 80; ++i)
            latch();
        int presses = 0;
        bool was = false;
        for (const Step& step : c.steps)
        {
            if (step.polledDown)
                held.insert(down);
            else
                held.erase(down);
            if (step.eventsPushed == 1 || step.eventsPushed == 2)
                input.pushKeyEvent(down, true);
            if (step.eventsPushed == 2 || step.eventsPushed == 3)
                input.pushKeyEvent(down, false);
            const bool now = input.isKeyHeld(down);
            presses += now && !was ? 1 : 0;
            was = now;
            latch();
        }
        EXPECT_EQ(presses, c.presses) << c.what;
        EXPECT_FALSE(input.isKeyHeld(down)) << c.what;
    }
}

// A hold lasts as long as the key is down, not as long as its late events say: a let-go
// the poll sees ends the hold at once, though its event comes a frame later (a menu's
// repeat counts the hold, so a late let-go would step once more).
TEST_F(Input, AHoldEndsWhenThePollSeesTheLetGoThoughItsEventComesLater)
{
    const int down = sf::Keyboard::Down;
    struct Case
    {
        const char* what;
        bool pollFirst; // the poll sees the press before its event
        int heldSteps;  // an event is taken by the latch after the step that reads it
    };
    for (const Case c : {Case{"the poll saw the press first", true, 10}, Case{"the event came first", false, 9}})
    {
        held.clear();
        for (int i = 0; i < 80; ++i)
            latch();
        int heldSteps = 0;
        const auto step = [&] {
            heldSteps += input.isKeyHeld(down) ? 1 : 0;
            latch();
        };
        if (c.pollFirst)
        {
            held.insert(down);
            step();
            input.pushKeyEvent(down, true);
        }
        else
        {
            input.pushKeyEvent(down, true);
            step();
            held.insert(down);
        }
        for (int i = 0; i < 9; ++i)
            step();
        // Let go on the keyboard; its events wait for the next frame, two steps on: the
        // keyboard's repeats of the press, then the let-go.
        held.erase(down);
        step();
        step();
        input.pushKeyEvent(down, true);
        input.pushKeyEvent(down, false);
        step();
        step();
        step();
        EXPECT_EQ(heldSteps, c.heldSteps) << c.what;
        EXPECT_FALSE(input.isKeyHeld(down)) << c.what;
    }
}

TEST_F(Input, TheLatchCoversExactlyTheKeyCodesZeroToHundred)
{
    held = {0, 100, 101, -1};
    latch();
    held.clear();
    latch();

    EXPECT_TRUE(input.wasKeyReleased(0));
    EXPECT_TRUE(input.wasKeyReleased(100));
    EXPECT_FALSE(input.wasKeyReleased(101));
    EXPECT_FALSE(input.wasKeyReleased(-1));
    EXPECT_EQ(polled.size(), 101u);
    EXPECT_EQ(*polled.begin(), 0);
    EXPECT_EQ(*polled.rbegin(), 100);
}

} // namespace

namespace
{

// Whatever holds "shoot" (the key, a source such as a pad or a computer player, or
// both in turn), the let-go is seen once, at the latch after the last holder lets go.
TEST_F(Input, AnActionIsLetGoOnceWhenItsLastHolderLetsGo)
{
    input.reset();
    const int w = sf::Keyboard::W;
    input.bindKey("shoot", w, 1);
    input.bindKey("shoot", -1, 0);
    bool sourceHolds = false;
    const int handle = input.addActionSource([&](const std::string& action, unsigned player) {
        return sourceHolds && action == "shoot" && player == 1;
    });

    struct Frame
    {
        bool key, source, down, letGo;
    };
    const Frame frames[] = {
        {false, false, false, false}, {false, true, true, false},  {false, true, true, false},
        {false, false, false, true},  {false, false, false, false}, {true, false, true, false},
        {true, true, true, false},    {false, true, true, false},   {false, false, false, true},
    };
    int index = 0;
    for (const Frame& frame : frames)
    {
        held.clear();
        if (frame.key)
            held.insert(w);
        sourceHolds = frame.source;
        latch();
        EXPECT_EQ(input.isActionDown("shoot", 1), frame.down) << "frame " << index;
        EXPECT_EQ(input.wasActionReleased("shoot", 1), frame.letGo) << "frame " << index;
        EXPECT_FALSE(input.wasActionReleased("shoot", 0)) << "player 0 has no key and no source; frame " << index;
        ++index;
    }

    // A source removed while it holds the action lets go of it like a key.
    sourceHolds = true;
    latch();
    input.removeActionSource(handle);
    input.removeActionSource(handle + 100);
    EXPECT_FALSE(input.isActionDown("shoot", 1));
    latch();
    EXPECT_TRUE(input.wasActionReleased("shoot", 1));
    EXPECT_EQ(input.addActionSource(nullptr), 0) << "an empty source is not added";
}

// A computer's seat answers to its own source alone: the seat's keys and every other
// source are ignored for it, other seats keep theirs, its let-go is latched as usual, and
// removing the source gives the seat its keys back.
TEST_F(Input, ASeatGivenToOneSourceIgnoresItsKeysAndOtherSources)
{
    input.reset();
    setDefaultBindings();
    bool computerHolds = false;
    const int computer = input.addActionSource(
        [&](const std::string& action, unsigned player) { return computerHolds && action == "shoot" && player == 0; });
    const int pad = input.addActionSource([](const std::string& action, unsigned) { return action == "turn_left"; });
    input.setSoleSource(0, computer);
    input.setSoleSource(1, computer + pad + 100); // an unknown source changes nothing

    held = {sf::Keyboard::W, sf::Keyboard::T};
    latch();
    EXPECT_FALSE(input.isActionDown("shoot", 0)) << "player 1's own key W";
    EXPECT_FALSE(input.isActionDown("turn_left", 0)) << "another source";
    EXPECT_TRUE(input.isActionDown("shoot", 1)) << "player 2's key T still counts";
    EXPECT_TRUE(input.isActionDown("turn_left", 1)) << "and so do the other sources";

    computerHolds = true;
    latch();
    EXPECT_TRUE(input.isActionDown("shoot", 0));
    computerHolds = false;
    latch();
    EXPECT_TRUE(input.wasActionReleased("shoot", 0)) << "the source's let-go is latched";

    input.removeActionSource(computer);
    EXPECT_TRUE(input.isActionDown("shoot", 0)) << "without its source the seat has its keys again";
    input.setSoleSource(2, pad);
    input.clearSoleSource(2);
    held.clear();
    EXPECT_TRUE(input.isActionDown("turn_left", 2)) << "given back, the seat hears every source";
}

} // namespace

namespace
{

// Pads come through their own poll, latched with the keys: a press is seen at one
// latch, a pad that goes away reads as nothing held, and what a pad reports is kept
// within a pad's range.
TEST_F(Input, PadsAreLatchedThroughTheirPollAndKeptInRange)
{
    input.reset();
    PadState pad;
    input.setPadPoll([&](unsigned index) { return index == 2 ? pad : PadState{}; });

    pad.connected = true;
    pad.buttons[0] = true;
    pad.axes[0] = std::nanf("");
    pad.axes[1] = -250.f;
    pad.axes[6] = 40.f;
    latch();
    EXPECT_TRUE(input.getPad(2).connected);
    EXPECT_TRUE(input.wasPadButtonPressed(2, 0));
    EXPECT_FALSE(input.wasPadButtonPressed(1, 0));
    EXPECT_EQ(input.getPad(2).axes[0], 0.f) << "a NaN axis reads as centred";
    EXPECT_EQ(input.getPad(2).axes[1], -100.f);
    EXPECT_EQ(input.getPad(2).axes[6], 40.f);

    latch();
    EXPECT_FALSE(input.wasPadButtonPressed(2, 0)) << "a held button is pressed once";
    EXPECT_TRUE(input.getPreviousPad(2).buttons[0]);

    pad.connected = false; // unplugged while the button is held
    latch();
    EXPECT_FALSE(input.getPad(2).connected);
    EXPECT_FALSE(input.getPad(2).buttons[0]);
    pad.connected = true;
    latch();
    EXPECT_TRUE(input.wasPadButtonPressed(2, 0)) << "back again, the held button is a new press";

    EXPECT_FALSE(input.getPad(InputManager::PadCount).connected);
    EXPECT_FALSE(input.wasPadButtonPressed(0, 99));
    input.setPadPoll(nullptr);
}

} // namespace
