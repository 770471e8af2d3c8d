// The real game binary on the test display, played with the mouse and keyboard of
// xdotool: through the menu to a two-player match, a shot, Escape, and the exit button.
#include "PrivateDisplay.hpp"
#include "RealGame.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

TEST(EndToEnd, PlayTheRealBinaryFromTheMenuToAShotAndOut)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    // A screen of its own: another test's game on a shared screen would take the clicks.
    ASSERT_TRUE(PrivateDisplay::start(1920, 1080).isUp());
    const sf::Vector2i start = RealGame::centreOf("MainMenu.txt", "startButton");
    const sf::Vector2i twoPlayers = RealGame::centreOf("PlayerSelect.txt", "button2");
    const sf::Vector2i exitButton = RealGame::centreOf("MainMenu.txt", "exitButton");

    // The game names each screen it enters on its error stream, so each step waits for
    // the screen it acts on however long a frame takes on a busy machine.
    ::setenv("BIRDIVANE_TEST_SCREEN_LOG", "1", 1);
    const std::string errors = testing::TempDir() + "end-to-end-errors.txt";
    RealGame game(std::string(BIRDIVANE_BUILD_DIR) + "/birdivane", BIRDIVANE_BUILD_DIR, errors);
    ASSERT_TRUE(game.waitForWindow());

    RealGame::clickAt(start);
    RealGame::clickAt(twoPlayers);
    ASSERT_TRUE(game.waitForScreen("GameplayState"));
    // The match opens with the start card and the countdown before anyone can shoot.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    RealGame::run("xdotool keydown w sleep 1.0 keyup w sleep 1.5");
    // The exit click goes to whatever screen is up when the game reads it: the match has to
    // have seen Escape and the menu to be built again first.
    RealGame::run("xdotool keydown Escape sleep 0.6 keyup Escape");
    ASSERT_TRUE(game.waitForScreen("MenuState", 2));
    RealGame::clickAt(exitButton);

    EXPECT_EQ(game.waitForExit(), 0) << "the game did not close cleanly after the exit button";
}
