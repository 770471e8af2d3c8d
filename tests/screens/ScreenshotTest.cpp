// Pictures of every screen and panel, saved under build/screenshots/ for a look by eye.
#include "ScreenDriver.hpp"

#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"
#include "game/Component_Score.hpp"
#include "game/GameplayState.hpp"
#include "game/Player.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

TEST(Screenshots, EveryScreenAndPanel)
{
    ScreenDriver driver;
    driver.screenshot("main-menu.png");
    const std::pair<const char*, const char*> panels[] = {{"startButton", "returnButtonPS"},
                                                          {"optionsButton", "returnButton"},
                                                          {"controlsButton", "return"},
                                                          {"creditsButton", "returnButton2"}};
    for (const auto& [open, close] : panels)
    {
        driver.click(open);
        driver.screenshot(std::string("panel-") + open + ".png");
        driver.click(close);
    }

    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = std::dynamic_pointer_cast<Birdivane::GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));

    // Player 1 charges fully and fires; player 2 turns; player 3 holds half a charge.
    driver.holdKey(sf::Keyboard::W);
    driver.holdKey(sf::Keyboard::H);
    driver.holdKey(sf::Keyboard::I);
    for (int i = 0; i < 30; ++i)
        driver.step(1.f / 30.f);
    driver.releaseKey(sf::Keyboard::I);
    driver.releaseKey(sf::Keyboard::H);
    for (int i = 0; i < 35; ++i)
        driver.step(1.f / 30.f);
    driver.releaseKey(sf::Keyboard::W);
    for (int i = 0; i < 12; ++i)
        driver.step(1.f / 30.f);
    gameplay->getPlayers()[1]->score->setValue(42.f);
    gameplay->getPlayers()[3]->score->setValue(17.5f);
    driver.step(1.f / 30.f);
    driver.screenshot("match-four-players.png");

    driver.play(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.step(1.f / 30.f);
    driver.screenshot("victory.png");
}
