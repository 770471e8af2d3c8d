// The game on screens of many sizes, each on an Xvfb of its own: full screen takes the
// screen's own size, every screen's widgets lie inside the scaled picture, a click at a
// button's scaled centre presses it, a click on a bar presses nothing, and the course's
// four corners show. Menu and match pictures are saved under build/screenshots/.
#include "PrivateDisplay.hpp"
#include "ScreenDriver.hpp"
#include "ScreenSize.hpp"

#include "core/Game.hpp"
#include "gui/Container.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Whether the widget and every panel it sits in are visible.
bool isShown(const bgui::Widget& widget)
{
    for (const bgui::Widget* w = &widget; w; w = w->getParent())
        if (!w->isVisible())
            return false;
    return true;
}

void collectShown(const bgui::Container& container, std::vector<bgui::Widget::Ptr>& shown)
{
    for (const auto& widget : container.getWidgets())
    {
        if (!widget->isVisible())
            continue;
        shown.push_back(widget);
        if (const auto* inner = dynamic_cast<const bgui::Container*>(widget.get()))
            collectShown(*inner, shown);
    }
}

bool isShown(const std::string& name)
{
    const auto widget = Quarnel::Game::getInstance().gui.get(name);
    return widget && isShown(*widget);
}

// Where the logical picture lands in the window, in pixels.
sf::FloatRect pictureRect()
{
    const Quarnel::Game& game = Quarnel::Game::getInstance();
    const sf::FloatRect v = game.getView().getViewport();
    const sf::Vector2f size(game.window.getSize());
    return {v.left * size.x, v.top * size.y, v.width * size.x, v.height * size.y};
}

sf::Vector2f toPixel(sf::Vector2f logical)
{
    const Quarnel::Game& game = Quarnel::Game::getInstance();
    return sf::Vector2f(game.window.mapCoordsToPixel(logical, game.getView()));
}

// Every widget on show lies inside the scaled picture (a pixel of rounding allowed).
void expectShownWidgetsInsideThePicture()
{
    const sf::FloatRect picture = pictureRect();
    std::vector<bgui::Widget::Ptr> shown;
    collectShown(*Quarnel::Game::getInstance().gui.getContainer(), shown);
    EXPECT_FALSE(shown.empty());
    for (const auto& widget : shown)
    {
        const sf::Vector2f topLeft = toPixel(widget->getAbsolutePosition());
        const sf::Vector2f bottomRight = toPixel(widget->getAbsolutePosition() + widget->getSize());
        EXPECT_TRUE(topLeft.x >= picture.left - 1.f && topLeft.y >= picture.top - 1.f &&
                    bottomRight.x <= picture.left + picture.width + 1.f &&
                    bottomRight.y <= picture.top + picture.height + 1.f)
            << "'" << widget->getName() << "' lies at (" << topLeft.x << ", " << topLeft.y << ")-(" << bottomRight.x
            << ", " << bottomRight.y << "), outside the picture";
    }
}

bool isDark(const sf::Image& image, sf::Vector2f point)
{
    const sf::Color c = image.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y));
    return c.r + c.g + c.b < 30;
}

// The middle of a bar, when the window has bars of at least two pixels.
bool findBar(sf::Vector2f across, sf::Vector2f& bar)
{
    const sf::FloatRect picture = pictureRect();
    if (picture.top >= 2.f)
        bar = {across.x, picture.top / 2.f};
    else if (picture.left >= 2.f)
        bar = {picture.left / 2.f, across.y};
    else
        return false;
    return true;
}

class Screens : public ::testing::TestWithParam<ScreenSize>
{
};

TEST_P(Screens, ShowEveryWidgetAndTheWholeCourseAndTakeClicksWhereTheyShow)
{
    const ScreenSize size = GetParam();
    ASSERT_TRUE(PrivateDisplay::start(size.width, size.height).isUp());
    ScreenDriver driver;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    ASSERT_EQ(game.window.getSize(), sf::Vector2u(size.width, size.height)) << "full screen takes the screen's own size";
    driver.screenshot("menu-" + sizeName(size) + ".png");

    // The menu and each of its panels, opened and closed by clicks at the scaled centres.
    expectShownWidgetsInsideThePicture();
    const std::pair<const char*, const char*> panels[] = {{"startButton", "returnButtonPS"},
                                                          {"optionsButton", "returnButton"},
                                                          {"controlsButton", "return"},
                                                          {"replaysButton", "returnButton3"},
                                                          {"creditsButton", "returnButton2"}};
    for (const auto& [open, close] : panels)
    {
        SCOPED_TRACE(open);
        driver.click(open);
        ASSERT_TRUE(isShown(close)) << "the click at the button's scaled centre opened its panel";
        expectShownWidgetsInsideThePicture();
        // The play panel, the fullest, to be looked at in each size.
        if (std::string(open) == "startButton")
            driver.screenshot("play-panel-" + sizeName(size) + ".png");
        driver.click(close);
        ASSERT_TRUE(isShown(open));
    }

    // A press and release on the bar beside the exit button hit nothing.
    sf::Vector2f bar;
    if (findBar(driver.centreOf("exitButton"), bar))
    {
        sf::Event press;
        press.type = sf::Event::MouseButtonPressed;
        press.mouseButton = {sf::Mouse::Left, static_cast<int>(bar.x), static_cast<int>(bar.y)};
        EXPECT_FALSE(game.gui.handleEvent(press)) << "a press on the bar reached a widget";
        driver.mouseMove(bar);
        driver.mouseDown(bar);
        driver.mouseUp(bar);
        driver.frame();
        EXPECT_TRUE(game.window.isOpen()) << "a click on the bar pressed the exit button";
        EXPECT_TRUE(driver.isCurrent("MenuState"));
    }

    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    driver.holdKey(sf::Keyboard::D);
    for (int i = 0; i < 10; ++i)
        driver.step(1.f / 30.f);
    driver.releaseKey(sf::Keyboard::D);
    driver.screenshot("match-" + sizeName(size) + ".png");
    const sf::Image match = driver.capture();
    const sf::Vector2f logical = game.getLogicalSize();
    const sf::Vector2f corners[] = {{2.f, 2.f}, {logical.x - 3.f, 2.f}, {2.f, logical.y - 3.f},
                                    {logical.x - 3.f, logical.y - 3.f}};
    for (const sf::Vector2f corner : corners)
        EXPECT_FALSE(isDark(match, toPixel(corner))) << "the course's corner at (" << corner.x << ", " << corner.y
                                                    << ") is not on the screen";
    if (findBar(toPixel(logical / 2.f), bar))
    {
        EXPECT_TRUE(isDark(match, bar)) << "the bars are black";
    }

    // The victory screen's widgets too, and its button takes the click. The match runs
    // out undrawn: drawing a huge screen in software takes long. A frame plays at most a
    // quarter of a second, so the 150-second match takes 600 of them.
    for (int i = 0; i < 800 && driver.isCurrent("GameplayState"); ++i)
        game.update(1.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.step(1.f / 30.f);
    expectShownWidgetsInsideThePicture();
    driver.click("menuButton");
    EXPECT_TRUE(driver.isCurrent("MenuState"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens,
                         ::testing::Values(ScreenSize{1366, 768}, ScreenSize{1280, 800}, ScreenSize{1024, 768},
                                           ScreenSize{2560, 1440}, ScreenSize{3840, 2160}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return sizeName(info.param); });

} // namespace
