/*
 * Drives the shared manager through switches between two recording screens, comparing a common log
 * of calls and the object found as current or by name. The fixture registers both screens and
 * makes "A" current, so it needs both names to be free when it starts. From there the tests cover
 * accepted and refused switches, a taken name, and switches seen from inside a screen's own init
 * or update.
 */
#include "core/GameStateManager.hpp"
#include "tests/core/RecordingScreen.hpp"

#include <gtest/gtest.h>

using Quarnel::GameStateManager;

namespace
{

// Two registered screens, "A" and "B", with A current and the log emptied.
class StateSwitching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.registerState("A", a));
        ASSERT_TRUE(manager.registerState("B", b));
        ASSERT_TRUE(manager.setState("A"));
        // Making A current has just logged "A.init"; emptying the log here lets the tests compare
        // it with their own calls alone.
        log.clear();
    }

    GameStateManager& manager = GameStateManager::getInstance();
    // Declared before the screens, which take a reference to it while the members are initialised
    // in this order.
    std::vector<std::string> log;
    std::shared_ptr<RecordingScreen> a = std::make_shared<RecordingScreen>("A", log);
    std::shared_ptr<RecordingScreen> b = std::make_shared<RecordingScreen>("B", log);
};

// Runs without the fixture, whose SetUp would already have made a screen current.
TEST(StateManagerStart, NoScreenBeforeTheFirstSwitch)
{
    GameStateManager& manager = GameStateManager::getInstance();
    EXPECT_EQ(manager.getCurrentState(), nullptr);
    EXPECT_FALSE(manager.setState("MenuState"));
    EXPECT_EQ(manager.getState("MenuState"), nullptr);
}

TEST_F(StateSwitching, AToBToACallsExitThenInitAndKeepsTheSameObjects)
{
    ASSERT_TRUE(manager.setState("B"));
    EXPECT_EQ(manager.getCurrentState(), b.get());
    ASSERT_TRUE(manager.setState("A"));
    EXPECT_EQ(manager.getCurrentState(), a.get());

    EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.init", "B.exit", "A.init"}));
}

TEST_F(StateSwitching, RefusedSwitchesCallNothingAndKeepTheCurrentScreen)
{
    // An unregistered name, the screen already current, an empty name and the wrong case.
    for (const std::string name : {"Nowhere", "A", "", "a"})
    {
        SCOPED_TRACE("setState(\"" + name + "\")");
        EXPECT_FALSE(manager.setState(name));
        EXPECT_EQ(manager.getCurrentState(), a.get());
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(StateSwitching, ATakenNameIsRefusedAndKeepsTheFirstScreen)
{
    // One screen tries the current name and the waiting one; a final use count of 1 shows neither
    // attempt left a copy.
    auto intruder = std::make_shared<RecordingScreen>("C", log);
    for (const std::string name : {"A", "B"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager.registerState(name, intruder));
    }
    EXPECT_EQ(manager.getState("A"), a);
    EXPECT_EQ(manager.getState("B"), b);
    ASSERT_TRUE(manager.setState("B"));
    EXPECT_EQ(manager.getCurrentState(), b.get());
    // The refused screen was not kept anywhere.
    EXPECT_EQ(intruder.use_count(), 1);
}

TEST_F(StateSwitching, GetStateAnswersCurrentOtherAndUnregistered)
{
    EXPECT_EQ(manager.getState("A"), a);
    EXPECT_EQ(manager.getState("B"), b);
    EXPECT_EQ(manager.getState("C"), nullptr);
    EXPECT_EQ(manager.getState("b"), nullptr) << "names are case-sensitive";
}

TEST_F(StateSwitching, DuringTheIncomingInitTheOutgoingNameGivesTheIncomingScreen)
{
    std::shared_ptr<Quarnel::GameState> seenUnderA;
    Quarnel::GameState* currentDuringInit = nullptr;
    // The callback writes to locals by reference, so it has to run within this test, inside
    // setState("B").
    b->onInit = [&] {
        seenUnderA = manager.getState("A");
        currentDuringInit = manager.getCurrentState();
    };

    ASSERT_TRUE(manager.setState("B"));

    EXPECT_EQ(seenUnderA, b);
    EXPECT_EQ(currentDuringInit, b.get());
    // Once init is over the names are settled again.
    EXPECT_EQ(manager.getState("A"), a);
    EXPECT_EQ(manager.getState("B"), b);
}

TEST_F(StateSwitching, ASwitchFromTheScreensOwnUpdateExitsItInsideThatCall)
{
    bool stillCurrentAfterSwitch = true;
    a->onUpdate = [&] {
        EXPECT_TRUE(manager.setState("B"));
        stillCurrentAfterSwitch = manager.getCurrentState() == a.get();
        // Logged last, this line shows that exit and init both ran before setState returned to the
        // old screen's update.
        log.push_back("A.update returns");
    };

    manager.getCurrentState()->update(0.016f);

    EXPECT_FALSE(stillCurrentAfterSwitch);
    EXPECT_EQ(log, (std::vector<std::string>{"A.update", "A.exit", "B.init", "A.update returns"}));
    EXPECT_EQ(manager.getCurrentState(), b.get());
}

} // namespace
