// The focus ring on every panel, worked by keys alone, on a screen of the game's own size
// and on a common laptop's: the ring is drawn round the focused widget, inside the
// picture, and moves with the keys. Pictures go to build/screenshots/ for a look by eye.
#include "MenuHands.hpp"
#include "PrivateDisplay.hpp"
#include "ScreenDriver.hpp"
#include "ScreenSize.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/playing/GameplayState.hpp"
#include "gui/FocusOutline.hpp"
#include "gui/FocusRing.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <string>

namespace
{

sf::Vector2f toPixel(sf::Vector2f logical)
{
    const Quarnel::Game& game = Quarnel::Game::getInstance();
    return sf::Vector2f(game.window.mapCoordsToPixel(logical, game.getView()));
}

// Whether the ring's band shows beside the focused widget, left and right of its middle:
// a pixel of nearly the band's colour where the band runs.
void expectRingAround(ScreenDriver& driver, const std::string& name)
{
    SCOPED_TRACE("ring around " + name);
    const auto widget = Quarnel::Game::getInstance().gui.get(name);
    ASSERT_TRUE(widget);
    ASSERT_EQ(MenuHands::focused(), name);
    const sf::FloatRect area = bgui::FocusRing::placeOf(*widget);
    const float bandMiddle = bgui::FocusOutline::gap + bgui::FocusOutline::bandWidth / 2.f;
    const float middleY = area.top + area.height / 2.f;
    const sf::Image picture = driver.capture();
    for (const float x : {area.left - bandMiddle, area.left + area.width + bandMiddle})
    {
        const sf::Vector2f pixel = toPixel({x, middleY});
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
        {
            const sf::Color c = picture.getPixel(static_cast<unsigned>(pixel.x + static_cast<float>(dx)),
                                                 static_cast<unsigned>(pixel.y));
            const sf::Color band = bgui::FocusOutline::defaultColor;
            found = std::abs(c.r - band.r) < 40 && std::abs(c.g - band.g) < 40 && std::abs(c.b - band.b) < 40;
        }
        EXPECT_TRUE(found) << "no band at (" << pixel.x << ", " << pixel.y << ")";
    }
}

class FocusLook : public ::testing::TestWithParam<ScreenSize>
{
};

TEST_P(FocusLook, TheRingShowsRoundTheFocusOnEveryPanelAndFollowsTheKeys)
{
    const ScreenSize size = GetParam();
    ASSERT_TRUE(PrivateDisplay::start(size.width, size.height).isUp());
    ScreenDriver driver;
    MenuHands hands(driver, MenuHands::Device::Keys);
    const std::string suffix = "-" + sizeName(size) + ".png";
    const auto shoot = [&](const std::string& what) {
        expectRingAround(driver, MenuHands::focused());
        driver.screenshot("focus-" + what + suffix);
    };

    shoot("main-menu");
    hands.down();
    hands.down();
    shoot("main-menu-third");
    hands.up();
    hands.up();

    // The play panel: the first tile, the second, a course card, the way back.
    hands.press();
    shoot("play-panel");
    hands.right();
    shoot("play-panel-second-tile");
    hands.down();
    shoot("play-panel-course");
    hands.right();
    shoot("play-panel-other-course");
    hands.down();
    shoot("play-panel-back");
    hands.back();

    // Options: a slider, a switch, the way back.
    hands.down();
    hands.press();
    shoot("options");
    for (int i = 0; i < 4; ++i)
        hands.down();
    shoot("options-switch");
    hands.down();
    hands.right();
    shoot("options-back");
    hands.back();

    // Controls: a key of the grid, then the way back. Leaving a panel puts the focus back
    // on the button that opened it.
    hands.down();
    hands.press();
    shoot("controls");
    hands.right();
    hands.down();
    shoot("controls-grid");
    for (int i = 0; i < 4; ++i)
        hands.down();
    shoot("controls-back");
    hands.back();

    hands.down();
    hands.down();
    hands.press();
    shoot("credits");
    hands.back();
    for (int i = 0; i < 4; ++i)
        hands.up();

    // The pause panel of a two-player match.
    hands.press();
    hands.right();
    hands.press();
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = std::dynamic_pointer_cast<Birdivane::GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));
    while (!gameplay->getPhases().isRunning())
        driver.stepUndrawn(1.f / 30.f);
    driver.tapKeyBetweenFrames(sf::Keyboard::P);
    ASSERT_TRUE(gameplay->getPhases().isPaused());
    shoot("pause");
    hands.down();
    shoot("pause-restart");
    driver.tapKeyBetweenFrames(sf::Keyboard::P);

    // The victory screen; its buttons side by side.
    for (int i = 0; i < 800 && driver.isCurrent("GameplayState"); ++i)
        Quarnel::Game::getInstance().update(1.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.frame();
    shoot("victory");
    hands.right();
    shoot("victory-menu");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FocusLook, ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1366, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return sizeName(info.param); });

} // namespace
