// Screens with nothing new to show are not drawn again: the menu left alone, a paused
// match and the victory screen keep their picture on the display until input comes,
// while their steps go on. A running match is drawn on every frame.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/victory/VictoryState.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using Quarnel::Game;

std::shared_ptr<Birdivane::GameplayState> gameplay()
{
    return screen<Birdivane::GameplayState>("GameplayState");
}

// A one-player match past its countdown.
void startMatch(ScreenDriver& driver)
{
    driver.click("startButton");
    driver.click("button1");
    for (int i = 0; i < 400 && !gameplay()->getPhases().isRunning(); ++i)
        driver.stepUndrawn(1.f / 60.f);
    ASSERT_TRUE(gameplay()->getPhases().isRunning());
}

struct QuietCase
{
    const char* what;
    std::function<void(ScreenDriver&)> reach;
    bool quiet;
};

const QuietCase cases[] = {
    {"the menu left alone", [](ScreenDriver&) {}, true},
    {"a paused match",
     [](ScreenDriver& driver) {
         startMatch(driver);
         driver.tapKey(sf::Keyboard::P);
         ASSERT_TRUE(gameplay()->getPhases().isPaused());
     },
     true},
    {"the victory screen",
     [](ScreenDriver&) {
         auto victory = screen<Birdivane::VictoryState>("VictoryState");
         victory->setWinners("Player 1");
         victory->setStandings(Birdivane::FinalStandings({{"Player 1", 12.f}}));
         Quarnel::GameStateManager::getInstance().setState("VictoryState");
     },
     true},
    {"the victory screen after a match played out",
     [](ScreenDriver& driver) {
         startMatch(driver);
         driver.playUndrawn(200.f);
         ASSERT_TRUE(driver.isCurrent("VictoryState"));
     },
     true},
    {"a running match", [](ScreenDriver& driver) { startMatch(driver); }, false},
};

class QuietScreens : public ::testing::TestWithParam<QuietCase>
{
};

TEST_P(QuietScreens, DrawAgainOnlyWhenInputComes)
{
    ScreenDriver driver;
    GetParam().reach(driver);
    Game& game = Game::getInstance();
    // The frames after reaching the screen put its settled picture on the display.
    for (int i = 0; i < 4; ++i)
        driver.frame();

    unsigned long before = game.getDrawnFrames();
    for (int i = 0; i < 30; ++i)
        driver.frame();
    if (!GetParam().quiet)
    {
        EXPECT_EQ(game.getDrawnFrames() - before, 30u);
        return;
    }
    EXPECT_EQ(game.getDrawnFrames() - before, 0u) << "nothing new, nothing drawn";

    // A key is drawn at once, then the screen is quiet again.
    before = game.getDrawnFrames();
    driver.tapKeyBetweenFrames(sf::Keyboard::Down);
    EXPECT_GE(game.getDrawnFrames() - before, 1u);
    for (int i = 0; i < 4; ++i)
        driver.frame();
    before = game.getDrawnFrames();
    for (int i = 0; i < 30; ++i)
        driver.frame();
    EXPECT_EQ(game.getDrawnFrames() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuietScreens, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<QuietCase>& info) { return caseName(info.param.what); });

} // namespace
