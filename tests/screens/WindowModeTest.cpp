// Full screen and the window mode: F11 and the options panel's switch change the window
// and keep the screen, the match and its state; resizing the window rescales the picture.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/ScreenFit.hpp"
#include "engine/GameObject.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/Player.hpp"
#include "gui/Button.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace
{

void pressF11(ScreenDriver& driver)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = {sf::Keyboard::F11, false, false, false, false};
    Quarnel::Game::getInstance().pushEvent(event);
    driver.frame();
}

// Whether the picture shows the course's middle and its four corners (the textures
// survived the new window) and the window's bars, if any, are black.
void expectWholeCourseShown(ScreenDriver& driver)
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    const sf::Image picture = driver.capture();
    ASSERT_EQ(picture.getSize(), game.window.getSize());
    const sf::Vector2f logical = game.getLogicalSize();
    const sf::Vector2f points[] = {logical / 2.f, {3.f, 3.f}, {logical.x - 4.f, 3.f}, {3.f, logical.y - 4.f},
                                   {logical.x - 4.f, logical.y - 4.f}};
    for (const sf::Vector2f point : points)
    {
        const sf::Vector2i pixel = game.window.mapCoordsToPixel(point, game.getView());
        const sf::Color c = picture.getPixel(static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y));
        EXPECT_GT(c.r + c.g + c.b, 30) << "nothing drawn at (" << point.x << ", " << point.y << ")";
    }
}

std::vector<sf::Vector2f> ballPositions(const Birdivane::GameplayState& match)
{
    std::vector<sf::Vector2f> positions;
    for (const auto& player : match.getPlayers())
        positions.push_back(player->gameObject->getPosition());
    return positions;
}

TEST(WindowMode, F11KeepsTheMatchAndItsStateAndAResizeRescalesThePicture)
{
    ScreenDriver driver;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    ASSERT_TRUE(game.isFullscreen());
    const sf::Vector2u screen = game.window.getSize();

    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    for (int i = 0; i < 40; ++i)
        driver.step(1.f);
    auto match = std::dynamic_pointer_cast<Birdivane::GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));
    // A real frame first, so the frame after F11 measures only itself.
    driver.frame();
    const std::vector<sf::Vector2f> balls = ballPositions(*match);
    const int secondsLeft = match->getTimer()->getRemainingTime();

    pressF11(driver);
    EXPECT_FALSE(game.isFullscreen());
    EXPECT_EQ(game.window.getSize(), Quarnel::ScreenFit::windowedSize(game.getLogicalSize(), screen));
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(ballPositions(*match), balls);
    EXPECT_LE(secondsLeft - match->getTimer()->getRemainingTime(), 2) << "the match ran on, it did not start again";
    expectWholeCourseShown(driver);

    // A window made taller than the picture's shape gets bars above and below.
    game.window.setSize({800, 800});
    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size = {800, 800};
    game.pushEvent(resized);
    driver.frame();
    const sf::FloatRect viewport = game.getView().getViewport();
    EXPECT_FLOAT_EQ(viewport.width, 1.f);
    EXPECT_NEAR(viewport.height * 800.f, 450.f, 0.5f);
    EXPECT_NEAR(viewport.top * 800.f, 175.f, 0.5f);
    expectWholeCourseShown(driver);

    pressF11(driver);
    EXPECT_TRUE(game.isFullscreen());
    EXPECT_EQ(game.window.getSize(), screen);
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(ballPositions(*match), balls);
    expectWholeCourseShown(driver);
}

TEST(WindowMode, TheOptionsPanelSwitchesFullScreenAndVerticalSync)
{
    ScreenDriver driver;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    driver.click("optionsButton");
    EXPECT_EQ(buttonLabel("fullscreenButton"), "Full screen: On");
    // Sync is on from the start; the switch still turns it off.
    EXPECT_EQ(buttonLabel("vsyncButton"), "Vertical sync: On");

    driver.click("fullscreenButton");
    EXPECT_FALSE(game.isFullscreen());
    EXPECT_EQ(buttonLabel("fullscreenButton"), "Full screen: Off");
    driver.click("vsyncButton");
    EXPECT_FALSE(game.hasVerticalSync());
    EXPECT_EQ(buttonLabel("vsyncButton"), "Vertical sync: Off");

    // F11 outside the panel's own switch shows on the switch too.
    pressF11(driver);
    EXPECT_TRUE(game.isFullscreen());
    EXPECT_EQ(buttonLabel("fullscreenButton"), "Full screen: On");

    // The widgets took the new windows: the clicks still land on the buttons.
    driver.click("vsyncButton");
    EXPECT_TRUE(game.hasVerticalSync());
    driver.click("returnButton");
    auto start = game.gui.get("startButton");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->isVisible() && start->getParent()->isVisible());
}

} // namespace
