#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"
#include "game/app/GameSetup.hpp"
#include "tests/core/RecordingScreen.hpp"

#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using Quarnel::Game;
using Quarnel::GameStateManager;

namespace
{

// The real window on an X display (the test command runs an Xvfb), with two recording
// screens "A" (entered at start-up) and "B", and two frame steps standing in for the
// physics step and the keyboard latch, so the log shows the order of a whole frame.
class FrameLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the frame loop needs an X display (run under Xvfb)";
        game.setStartup([this] {
            GameStateManager& manager = GameStateManager::getInstance();
            manager.registerState("A", a);
            manager.registerState("B", b);
            manager.setState("A");
        });
        game.addFrameStep([this](float) { log.push_back("physics"); });
        game.addFrameStep([this](float) { log.push_back("input"); });
        // Every frame lasts exactly one step, so each frame runs the screen once.
        game.setFrameTimer([this] { return step(); });
        ASSERT_TRUE(game.init(1920, 1080, "Birdivane"));
        ASSERT_TRUE(game.window.isOpen());
        log.clear();
    }

    float step() const { return game.getStepSettings().length; }

    static sf::Event closeEvent()
    {
        sf::Event event;
        event.type = sf::Event::Closed;
        return event;
    }

    Game& game = Game::getInstance();
    std::vector<std::string> log;
    std::shared_ptr<RecordingScreen> a = std::make_shared<RecordingScreen>("A", log);
    std::shared_ptr<RecordingScreen> b = std::make_shared<RecordingScreen>("B", log);
};

TEST_F(FrameLoop, ACloseEventStillRunsThatFrameThenLeavesTheScreenOnce)
{
    game.pushEvent(closeEvent());

    game.run();

    EXPECT_FALSE(game.window.isOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"A.update", "physics", "input", "A.draw", "A.exit"}));
    // The loop leaves the screen selected after its exit.
    EXPECT_EQ(GameStateManager::getInstance().getCurrentState(), a.get());
    ASSERT_EQ(a->deltaTimes.size(), 1u);
    EXPECT_EQ(a->deltaTimes[0], step());
}

TEST_F(FrameLoop, ASwitchDuringUpdateDrawsTheNewScreenInTheSameFrame)
{
    a->onUpdate = [] { GameStateManager::getInstance().setState("B"); };

    game.runFrame();

    EXPECT_EQ(log, (std::vector<std::string>{"A.update", "A.exit", "B.init", "physics", "input", "B.draw"}));

    log.clear();
    game.pushEvent(closeEvent());
    game.run();
    EXPECT_EQ(log, (std::vector<std::string>{"B.update", "physics", "input", "B.draw", "B.exit"}));
}

// Frame times of every kind, each row starting afresh: how many steps the screen gets.
// The screen's steps always have the step's length and are followed by the frame steps.
TEST_F(FrameLoop, FramesRunWholeStepsAndCarryTheRestOver)
{
    struct Row
    {
        const char* what;
        std::vector<float> frames;
        std::size_t steps;
    };
    const float h = step();
    const std::vector<Row> rows = {
        {"a frame of 1/30 s", {1.f / 30.f}, 4},
        {"two frames of 1/60 s", {1.f / 60.f, 1.f / 60.f}, 4},
        {"eight frames of 1 ms wait for the ninth", {.001f, .001f, .001f, .001f, .001f, .001f, .001f, .001f}, 0},
        {"nine frames of 1 ms", {.001f, .001f, .001f, .001f, .001f, .001f, .001f, .001f, .001f}, 1},
        {"a frame of 10 s runs the bound only", {10.f}, 30},
        {"the time past the bound is dropped, not caught up", {10.f, 1.f / 60.f}, 32},
        {"a frame of a quarter second still runs in full", {0.25f}, 30},
        {"a negative or broken frame time adds nothing", {-1.f, std::nanf(""), INFINITY, 1.f / 120.f}, 1},
    };
    EXPECT_EQ(game.getStepSettings().maxPerFrame, 30);
    EXPECT_FLOAT_EQ(h, 1.f / 120.f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Entering the screen afresh drops any time left from the row before.
        GameStateManager::getInstance().setState("B");
        game.update(0.f);
        GameStateManager::getInstance().setState("A");
        a->deltaTimes.clear();
        log.clear();
        for (float frame : row.frames)
            game.update(frame);
        EXPECT_EQ(a->deltaTimes, std::vector<float>(row.steps, h));
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < row.steps; ++i)
            expected.insert(expected.end(), {"A.update", "physics", "input"});
        EXPECT_EQ(log, expected);
    }
}

// A test's time scale runs more steps of the same length in each frame, still within the
// bound; back at 1, frames run as the clock again.
TEST_F(FrameLoop, ATimeScaleRunsMoreStepsOfTheSameLength)
{
    const float h = step();
    game.setTimeScale(3.f);
    a->deltaTimes.clear();
    game.update(1.f / 60.f);
    EXPECT_EQ(a->deltaTimes, std::vector<float>(6, h));
    a->deltaTimes.clear();
    game.update(0.25f);
    EXPECT_EQ(a->deltaTimes.size(), 30u) << "the bound on steps per frame holds";
    game.setTimeScale(1.f);
    a->deltaTimes.clear();
    game.update(1.f / 60.f);
    EXPECT_EQ(a->deltaTimes, std::vector<float>(2, h));
}

// The match ending or Escape switches the screen inside a step: the rest of that frame
// is not played, neither on the old screen nor on the new one.
TEST_F(FrameLoop, ASwitchInsideAStepEndsTheFramesSteps)
{
    int updates = 0;
    a->onUpdate = [&] {
        if (++updates == 2)
            GameStateManager::getInstance().setState("B");
    };

    game.update(10.f * step());

    EXPECT_EQ(log, (std::vector<std::string>{"A.update", "physics", "input", "A.update", "A.exit", "B.init", "physics",
                                             "input"}));
    log.clear();
    game.update(step());
    EXPECT_EQ(log, (std::vector<std::string>{"B.update", "physics", "input"}));
}

TEST_F(FrameLoop, AScreenEnteredBetweenFramesStartsWithoutTheOldScreensLeftoverTime)
{
    game.update(0.9f * step());
    GameStateManager::getInstance().setState("B");
    log.clear();

    game.update(0.5f * step());

    EXPECT_EQ(log, std::vector<std::string>{});
    game.update(0.5f * step());
    EXPECT_EQ(log, (std::vector<std::string>{"B.update", "physics", "input"}));
}

TEST_F(FrameLoop, KeyAndFocusEventsReachTheListenersBeforeTheWidgets)
{
    std::vector<sf::Event::EventType> seen;
    game.addEventListener([&](const sf::Event& event) { seen.push_back(event.type); });
    sf::Event press;
    press.type = sf::Event::KeyPressed;
    press.key.code = sf::Keyboard::W;
    sf::Event focus;
    focus.type = sf::Event::LostFocus;
    game.pushEvent(press);
    game.pushEvent(focus);

    game.runFrame();

    // The window's own events (focus, mouse) may follow the queued ones.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], sf::Event::KeyPressed);
    EXPECT_EQ(seen[1], sf::Event::LostFocus);
}

// A filter keeps the window's own events out of the frame loop (tests on a shared display
// use one); queued events are handled whatever it says.
TEST_F(FrameLoop, TheWindowEventFilterSeesOnlyTheWindowsOwnEvents)
{
    std::vector<sf::Event::EventType> seen;
    std::vector<sf::Event::EventType> asked;
    game.addEventListener([&](const sf::Event& event) { seen.push_back(event.type); });
    game.setWindowEventFilter([&](const sf::Event& event) {
        asked.push_back(event.type);
        return false;
    });
    sf::Event press;
    press.type = sf::Event::KeyPressed;
    press.key.code = sf::Keyboard::W;
    game.pushEvent(press);
    // The window system answers a new size with an event of its own, in its own time.
    game.window.setSize({1000, 700});
    const auto resizedAsked = [&] { return std::count(asked.begin(), asked.end(), sf::Event::Resized) > 0; };
    for (int frame = 0; frame < 300 && !resizedAsked(); ++frame)
    {
        game.runFrame();
        sf::sleep(sf::milliseconds(10));
    }
    game.setWindowEventFilter(nullptr);

    EXPECT_TRUE(resizedAsked());
    EXPECT_EQ(seen, std::vector<sf::Event::EventType>{sf::Event::KeyPressed});
}

TEST(FrameLoopWithoutScreen, TheFrameStepsStillRun)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the frame loop needs an X display (run under Xvfb)";
    Game& game = Game::getInstance();
    int steps = 0;
    game.setFrameTimer([&] { return game.getStepSettings().length; });
    game.addFrameStep([&](float) { ++steps; });
    ASSERT_TRUE(game.init(1920, 1080, "Birdivane"));
    ASSERT_EQ(GameStateManager::getInstance().getCurrentState(), nullptr);

    game.runFrame();
    game.runFrame();

    EXPECT_EQ(steps, 2);
}

TEST(PlayGame, ReturnsZeroWhenTheWindowIsClosedAndHasInstalledTheDefaults)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the game needs an X display (run under Xvfb)";
    // F12 is held while the game runs, so the closing frame's latch sees it down.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    input.setKeyPoll([](int key) { return key == sf::Keyboard::F12; });
    Game::getInstance().setFrameTimer([] { return Game::getInstance().getStepSettings().length; });
    sf::Event close;
    close.type = sf::Event::Closed;
    Game::getInstance().pushEvent(close);

    EXPECT_EQ(Birdivane::playGame(), 0);

    EXPECT_FALSE(Game::getInstance().window.isOpen());
    // The screens went with the window, so no worker of theirs outlives the game.
    EXPECT_EQ(GameStateManager::getInstance().getState("MenuState"), nullptr);
    EXPECT_EQ(input.getBoundKey("shoot", 3), 73);
    // Let go of F12: the next latch reports it only if the closing frame latched too.
    input.setKeyPoll([](int) { return false; });
    input.update();
    EXPECT_TRUE(input.wasKeyReleased(sf::Keyboard::F12));
}

} // namespace

// A still screen is drawn once and then left on the display; its steps go on, and an
// event or a change it reports makes the very next frame draw again.
TEST_F(FrameLoop, AStillScreenDrawsOnlyWhenSomethingCame)
{
    const auto draws = [this] { return std::count(log.begin(), log.end(), std::string("A.draw")); };
    const auto updates = [this] { return std::count(log.begin(), log.end(), std::string("A.update")); };
    a->still = true;
    // The window's own events (its focus, its first size) come when the display server
    // sends them, on a busy machine during the frames counted here; only the test's
    // events count.
    game.setWindowEventFilter([](const sf::Event&) { return false; });
    const unsigned long drawnBefore = game.getDrawnFrames();

    for (int frame = 0; frame < 5; ++frame)
        game.runFrame();
    EXPECT_EQ(draws(), 1) << "the first frame puts the picture on the display";
    EXPECT_EQ(updates(), 5) << "the steps run on while nothing is drawn";
    EXPECT_EQ(game.getDrawnFrames() - drawnBefore, 1u);

    sf::Event key;
    key.type = sf::Event::KeyPressed;
    key.key = {sf::Keyboard::Down, false, false, false, false};
    game.pushEvent(key);
    game.runFrame();
    EXPECT_EQ(draws(), 2) << "input draws at once";
    game.runFrame();
    EXPECT_EQ(draws(), 2);

    a->still = false;
    game.runFrame();
    EXPECT_EQ(draws(), 3) << "a screen that moves again draws at once";

    // A screen entered is drawn in its first frame, still or not.
    b->still = true;
    a->onUpdate = [] { GameStateManager::getInstance().setState("B"); };
    game.runFrame();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("B.draw")), 1);
    a->onUpdate = nullptr;
    game.setWindowEventFilter(nullptr);
}

// With vertical sync off (and a driver ignoring it alike) frames that take no time end a
// refresh period apart; a test's frame timer replaces the waiting, so tests never sleep.
TEST_F(FrameLoop, FramesAreCappedAtTheRefreshRateUnlessATestTimesThem)
{
    double now = 0.0;
    std::vector<double> sleeps;
    game.setPacing([&now] { return now; },
                   [&](double seconds) {
                       sleeps.push_back(seconds);
                       now += seconds;
                   });
    game.setVerticalSync(false);
    const double cap = game.getFrameRateCap();
    ASSERT_GE(cap, 1.0);

    for (int frame = 0; frame < 5; ++frame)
        game.runFrame();
    EXPECT_TRUE(sleeps.empty()) << "frames of a test timer do not wait";

    game.setFrameTimer({});
    for (int frame = 0; frame < 11; ++frame)
        game.runFrame();
    game.setPacing({}, {});
    game.setVerticalSync(true);
    ASSERT_EQ(sleeps.size(), 10u) << "every frame after the first waits out its period";
    EXPECT_NEAR(now, 10.0 / cap, 1e-9);
}
