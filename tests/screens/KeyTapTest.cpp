// Key presses shorter than a frame: a press and a let-go that both come between two
// frames reach the game through the window's key events, and the tap still turns the
// arrow, fires, leaves the match, rebinds and steps a match option, each exactly once. The driver's polled
// keyboard stays untouched throughout, so only the events can carry the tap.

#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/Player.hpp"
#include "game/setup/NextMatch.hpp"
#include "gui/Button.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// A one-player match; player 1's ball rests at its tee.
class KeyTap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver.click("startButton");
        driver.click("button1");
        ASSERT_TRUE(driver.isCurrent("GameplayState"));
        // Keys count once play has begun, after the start card and the countdown.
        for (int i = 0; i < 1000 && !gameplay()->getPhases().isRunning(); ++i)
            driver.stepUndrawn(1.f / 60.f);
        ASSERT_TRUE(gameplay()->getPhases().isRunning());
        ball = gameplay()->getPlayers().front()->gameObject;
        movement = ball->getComponent<Birdivane::Component_PlayerMovement>();
        ASSERT_TRUE(movement);
    }

    float speed() const
    {
        const sf::Vector2f v = ball->getRigidBody()->getVelocity();
        return std::hypot(v.x, v.y);
    }

    ScreenDriver driver;
    std::shared_ptr<Quarnel::GameObject> ball;
    std::shared_ptr<Birdivane::Component_PlayerMovement> movement;
};

TEST_F(KeyTap, ATapTurnsTheArrowByOneStep)
{
    const float step = Quarnel::Game::getInstance().getStepSettings().length;
    const float before = movement->getAngle();

    driver.tapKeyBetweenFrames(sf::Keyboard::D);
    EXPECT_NEAR(movement->getAngle(), before + 200.f * step, 1e-3f);

    driver.tapKeyBetweenFrames(sf::Keyboard::A);
    driver.frame();
    EXPECT_NEAR(movement->getAngle(), before, 1e-3f);
}

TEST_F(KeyTap, ATapFiresExactlyOnce)
{
    driver.tapKeyBetweenFrames(sf::Keyboard::W);

    EXPECT_EQ(movement->getPower(), 0.f) << "the charge of the tap was not fired";
    float last = speed();
    EXPECT_GT(last, 0.f) << "the ball never moved";
    // A second shot would speed the ball up again.
    for (int frame = 0; frame < 20; ++frame)
    {
        driver.frame();
        EXPECT_LE(speed(), last) << "frame " << frame;
        last = speed();
    }
}

TEST_F(KeyTap, ATapOfEscapeLeavesTheMatch)
{
    driver.tapKeyBetweenFrames(sf::Keyboard::Escape);

    EXPECT_TRUE(driver.isCurrent("MenuState"));
}

TEST_F(KeyTap, AFrameOfTenSecondsPlaysOnlyAQuarterSecondAndTheMatchGoesOn)
{
    driver.step(10.f);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(gameplay()->getTimer()->getRemainingTime(), 150);

    // The clock is what counts here, not the pictures: the rest is played undrawn.
    driver.playUndrawn(149.5f);
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    driver.play(1.f);
    EXPECT_TRUE(driver.isCurrent("VictoryState"));
}

TEST(KeyTapInTheMenu, ATapRebindsAKey)
{
    ScreenDriver driver;
    driver.click("controlsButton");
    driver.click("pl2LEFT");

    driver.tapKeyBetweenFrames(sf::Keyboard::Space);

    EXPECT_EQ(Quarnel::InputManager::getInstance().getBoundKey("turn_left", 1), sf::Keyboard::Space);
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>("pl2LEFT");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getText().toAnsiString(), "Space");
}

// A match option steps once per click, once per tap of Enter between two frames, and once
// for Enter held across frames of 300 ms.
TEST(KeyTapInTheMenu, EachClickOrTapStepsAMatchOptionOnce)
{
    Birdivane::NextMatch& next = Birdivane::NextMatch::getInstance();
    next.setOptions(Birdivane::MatchOptions());
    ScreenDriver driver;
    driver.click("startButton");
    driver.click("matchOptionsButton");
    driver.click("lengthButton");
    EXPECT_EQ(next.getOptions().lengthSeconds, 300);

    driver.tapKeyBetweenFrames(sf::Keyboard::Enter);
    EXPECT_EQ(next.getOptions().lengthSeconds, 60);

    driver.holdKey(sf::Keyboard::Enter);
    for (int frame = 0; frame < 4; ++frame)
        driver.step(0.3f);
    driver.releaseKey(sf::Keyboard::Enter);
    for (int frame = 0; frame < 4; ++frame)
        driver.step(0.3f);
    EXPECT_EQ(next.getOptions().lengthSeconds, 90);
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>("lengthButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getText().toAnsiString(), "Match length\n90 seconds");
    next.setOptions(Birdivane::MatchOptions());
}

} // namespace
