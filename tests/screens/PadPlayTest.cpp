// Gamepads through the real screens: four pads play a four-player match (the sticks
// and d-pads turn the arrows, button 0 charges and fires, Start pauses), and the
// controls panel rebinds a pad slot with the swap and refusal rules of the key slots.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/PadControl.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/menu/ControlsPanel.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/menu/MenuState.hpp"
#include "game/match/Player.hpp"
#include "gui/Button.hpp"
#include "gui/Label.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Birdivane::ControlsPanel;
using Birdivane::GameplayState;
using Birdivane::MenuState;
using Quarnel::PadAxisPovX;
using Quarnel::PadAxisX;
using Quarnel::PadBindings;
using Quarnel::PadControl;

std::string buttonText(const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    EXPECT_TRUE(button) << name;
    return button ? button->getText().toAnsiString() : std::string();
}

std::string hint()
{
    auto label = Quarnel::Game::getInstance().gui.get<bgui::Label>("controlsHint");
    EXPECT_TRUE(label);
    return label ? label->getText().toAnsiString() : std::string();
}

void steps(ScreenDriver& driver, float seconds)
{
    for (float t = 0.f; t < seconds; t += 1.f / 60.f)
        driver.step(1.f / 60.f);
}

// How far an angle went clockwise from `from`, in -180 to 180 degrees.
float turnedBy(float from, float to)
{
    return std::fmod(to - from + 540.f, 360.f) - 180.f;
}

sf::Vector2f velocityOf(const Birdivane::Player& player)
{
    return player.gameObject->getRigidBody()->getVelocity();
}

TEST(PadPlay, FourPadsPlayAFourPlayerMatch)
{
    ScreenDriver driver;
    for (unsigned pad = 0; pad < 4; ++pad)
        driver.pad(pad).connected = true;
    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    for (int i = 0; i < 400 && gameplay()->getPhases().getPhase() != Birdivane::MatchPhases::Playing; ++i)
        driver.stepUndrawn(1.f / 60.f);
    ASSERT_TRUE(gameplay()->getPhases().isRunning());
    const auto& players = gameplay()->getPlayers();
    ASSERT_EQ(players.size(), 4u);

    // Sticks and d-pads turn the arrows; a drifting stick (pad 3) turns nothing.
    const float pushes[4] = {-100.f, 100.f, 100.f, 25.f};
    float before[4];
    for (unsigned i = 0; i < 4; ++i)
        before[i] = players[i]->movement->getAngle();
    driver.pad(0).axes[PadAxisX] = pushes[0];
    driver.pad(1).axes[PadAxisPovX] = pushes[1];
    driver.pad(2).axes[PadAxisX] = pushes[2];
    driver.pad(3).axes[PadAxisX] = pushes[3];
    steps(driver, 0.25f);
    EXPECT_LT(turnedBy(before[0], players[0]->movement->getAngle()), -30.f) << "stick left";
    EXPECT_GT(turnedBy(before[1], players[1]->movement->getAngle()), 30.f) << "d-pad right";
    EXPECT_GT(turnedBy(before[2], players[2]->movement->getAngle()), 30.f) << "stick right";
    EXPECT_EQ(players[3]->movement->getAngle(), before[3]) << "drift inside the dead zone";
    for (unsigned i = 0; i < 4; ++i)
        driver.pad(i).axes.fill(0.f);

    // Every pad charges with button 0 and fires on letting go.
    for (unsigned i = 0; i < 4; ++i)
        driver.pad(i).buttons[0] = true;
    steps(driver, 0.5f);
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_GT(players[i]->movement->getPower(), 1000.f) << "player " << i + 1;
        EXPECT_EQ(velocityOf(*players[i]), sf::Vector2f()) << "player " << i + 1;
    }

    // Pad 2 comes out mid-charge: its ball stays; the others fire.
    driver.pad(1).connected = false;
    for (unsigned i = 0; i < 4; ++i)
        driver.pad(i).buttons[0] = false;
    steps(driver, 1.f / 20.f);
    for (unsigned i : {0u, 2u, 3u})
        EXPECT_NE(velocityOf(*players[i]), sf::Vector2f()) << "player " << i + 1 << " fired";
    EXPECT_EQ(velocityOf(*players[1]), sf::Vector2f()) << "the unplug fired nothing";
    EXPECT_GT(players[1]->movement->getPower(), 1000.f) << "the charge waits";

    // Player 2's keys still play; the pad plugged back in plays again.
    driver.holdKey(sf::Keyboard::T);
    steps(driver, 1.f / 20.f);
    driver.releaseKey(sf::Keyboard::T);
    steps(driver, 1.f / 20.f);
    EXPECT_NE(velocityOf(*players[1]), sf::Vector2f()) << "the waiting charge went out with the key";
    driver.pad(1).connected = true;
    // Waiting for the ball to come to rest: undrawn, as nothing here looks at the picture.
    for (int i = 0; i < 120 && players[1]->movement->isMoving(); ++i)
        driver.playUndrawn(0.25f);
    ASSERT_FALSE(players[1]->movement->isMoving());
    const float restAngle = players[1]->movement->getAngle();
    driver.pad(1).axes[PadAxisX] = -100.f;
    steps(driver, 0.25f);
    EXPECT_LT(turnedBy(restAngle, players[1]->movement->getAngle()), -30.f);
    driver.pad(1).axes[PadAxisX] = 0.f;

    // Start pauses and resumes, once per press however long it is held; it never leaves.
    driver.pad(2).buttons[PadBindings::StartButton] = true;
    steps(driver, 0.5f);
    EXPECT_TRUE(gameplay()->getPhases().isPaused());
    driver.pad(2).buttons[PadBindings::StartButton] = false;
    steps(driver, 0.1f);
    driver.pad(2).buttons[PadBindings::StartButton] = true;
    steps(driver, 0.1f);
    EXPECT_FALSE(gameplay()->getPhases().isPaused());
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

TEST(PadControls, APadSlotTakesAPushedControlSwapsWithinItsPadAndRefusesStart)
{
    ScreenDriver driver;
    PadBindings& pads = PadBindings::getInstance();
    driver.pad(0).connected = true;
    driver.pad(2).connected = true;
    driver.click("controlsButton");
    EXPECT_EQ(buttonText("pl1PadUP"), "Button 0");
    EXPECT_EQ(buttonText("pl3PadLEFT"), "Stick left");
    EXPECT_EQ(buttonText("pl4PadRIGHT"), "Stick right");
    EXPECT_EQ(buttonText("pl1UP"), "W") << "the key caps keep their keys";

    // A key slot waiting hands over to the pad slot clicked next.
    driver.click("pl2UP");
    driver.click("pl2PadUP");
    EXPECT_EQ(buttonText("pl2UP"), "T");
    EXPECT_EQ(buttonText("pl2PadUP"), ControlsPanel::padWaitingLabel);
    EXPECT_EQ(hint(), ControlsPanel::padWaitingHint);
    EXPECT_FALSE(menu()->isWaitingForKey());
    EXPECT_TRUE(menu()->isWaitingForPad());

    // Start is refused; the slot goes on waiting.
    driver.pad(0).buttons[PadBindings::StartButton] = true;
    driver.frame();
    driver.pad(0).buttons[PadBindings::StartButton] = false;
    driver.frame();
    EXPECT_TRUE(menu()->isWaitingForPad());
    EXPECT_EQ(hint(), ControlsPanel::padReservedHint);
    EXPECT_TRUE(pads.getBound("shoot", 1) == PadControl::button(0));

    // A button pressed on any pad is taken, and only by the pad slot.
    driver.pad(2).buttons[3] = true;
    driver.frame();
    driver.pad(2).buttons[3] = false;
    driver.frame();
    EXPECT_FALSE(menu()->isWaitingForPad());
    EXPECT_EQ(buttonText("pl2PadUP"), "Button 3");
    EXPECT_TRUE(pads.getBound("shoot", 1) == PadControl::button(3));
    EXPECT_EQ(Quarnel::InputManager::getInstance().getBoundKey("shoot", 1), sf::Keyboard::T);

    // The d-pad pushed right is what turns player 2 right already (with the stick): the
    // two slots of that pad trade controls. Player 1's pad is not touched.
    driver.click("pl2PadLEFT");
    driver.pad(0).axes[PadAxisPovX] = 100.f;
    driver.frame();
    driver.pad(0).axes[PadAxisPovX] = 0.f;
    driver.frame();
    EXPECT_EQ(buttonText("pl2PadLEFT"), "D-pad right");
    EXPECT_EQ(buttonText("pl2PadRIGHT"), "Stick left");
    EXPECT_EQ(hint(), "D-pad right was Player 2 Turn right's: it has Stick left now");
    EXPECT_TRUE(pads.getBound("turn_right", 0) == PadControl::axis(PadAxisX, 1));

    // Escape, or the pad's back button, cancels a waiting pad slot and the panel stays, as
    // for a key slot: the back button is never bound.
    for (bool byPad : {false, true})
    {
        SCOPED_TRACE(byPad ? "the pad's back button" : "Escape");
        driver.click("pl3PadUP");
        if (byPad)
            driver.pad(0).buttons[PadBindings::BackButton] = true;
        else
            driver.holdKey(sf::Keyboard::Escape);
        driver.frame();
        driver.pad(0).buttons[PadBindings::BackButton] = false;
        driver.releaseKey(sf::Keyboard::Escape);
        driver.frame();
        EXPECT_FALSE(menu()->isWaitingForPad());
        EXPECT_EQ(menu()->getActivePanel(), Birdivane::Controls);
        EXPECT_EQ(buttonText("pl3PadUP"), "Button 0");
    }

    // Reset puts every pad control back.
    driver.click("reset");
    EXPECT_EQ(buttonText("pl2PadUP"), "Button 0");
    EXPECT_EQ(buttonText("pl2PadLEFT"), "Stick left");
    EXPECT_TRUE(pads.getBound("turn_left", 1) == PadControl::axis(PadAxisX, -1));
}

} // namespace
