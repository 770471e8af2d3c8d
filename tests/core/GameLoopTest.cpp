#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"
#include "game/GameSetup.hpp"
#include "tests/core/RecordingScreen.hpp"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(game.init(1920, 1080, "Birdivane"));
        ASSERT_TRUE(game.window.isOpen());
        log.clear();
    }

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
    // The frame clock starts in the first frame, so its step is close to nothing.
    ASSERT_EQ(a->deltaTimes.size(), 1u);
    EXPECT_GE(a->deltaTimes[0], 0.f);
    EXPECT_LT(a->deltaTimes[0], 0.5f);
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

TEST(FrameLoopWithoutScreen, TheFrameStepsStillRun)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the frame loop needs an X display (run under Xvfb)";
    Game& game = Game::getInstance();
    int steps = 0;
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
    sf::Event close;
    close.type = sf::Event::Closed;
    Game::getInstance().pushEvent(close);

    EXPECT_EQ(Birdivane::playGame(), 0);

    EXPECT_FALSE(Game::getInstance().window.isOpen());
    EXPECT_EQ(input.getBoundKey("shoot", 3), 73);
    // Let go of F12: the next latch reports it only if the closing frame latched too.
    input.setKeyPoll([](int) { return false; });
    input.update();
    EXPECT_TRUE(input.wasKeyReleased(sf::Keyboard::F12));
}

} // namespace
