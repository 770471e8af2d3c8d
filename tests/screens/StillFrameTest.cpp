// An idle menu is shown from a kept copy of its own frame. The copy must always be the
// very picture a full draw gives: whatever changes what the menu shows (a click, a key
// the latch sees without any event, a notice set from code, a key captured for a slot)
// must make the next frames full ones again.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/menu/MenuState.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

namespace
{

using Birdivane::MenuState;

// Pixels that differ between two pictures of the same size (every pixel when the sizes differ).
std::size_t differingPixels(const sf::Image& a, const sf::Image& b)
{
    if (a.getSize() != b.getSize())
        return static_cast<std::size_t>(a.getSize().x) * a.getSize().y + 1;
    std::size_t count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            count += a.getPixel(x, y) != b.getPixel(x, y);
    return count;
}

class StillMenu : public ::testing::Test
{
protected:
    // A picture the menu draws in full: an event that changes nothing on the screen
    // still counts as one that may have, so the kept copy is not used.
    sf::Image fullDraw()
    {
        sf::Event event;
        event.type = sf::Event::GainedFocus;
        Quarnel::Game::getInstance().pushEvent(event);
        driver.frame();
        return driver.capture();
    }

    // What the menu shows after some idle frames: by then a kept copy, if the menu keeps one.
    sf::Image idlePicture()
    {
        for (int i = 0; i < 3; ++i)
            driver.frame();
        return driver.capture();
    }

    MenuState& menu()
    {
        auto state = Quarnel::GameStateManager::getInstance().getState("MenuState");
        return *std::dynamic_pointer_cast<MenuState>(state);
    }

    ScreenDriver driver;
};

TEST_F(StillMenu, EveryPanelShownFromItsKeptFrameIsTheFullPicture)
{
    const char* const panels[] = {"", "optionsButton", "controlsButton", "creditsButton", "startButton"};
    for (const char* opener : panels)
    {
        SCOPED_TRACE(std::string("panel opened by ") + (*opener ? opener : "nothing: the main menu"));
        if (*opener)
            driver.click(opener);
        const sf::Image full = fullDraw();
        const sf::Image kept = idlePicture();
        EXPECT_EQ(differingPixels(full, kept), 0u);
        driver.tapKeyBetweenFrames(sf::Keyboard::Escape);
    }
}

struct ChangeCase
{
    const char* what;
    std::function<void(ScreenDriver&, MenuState&)> setUp;  // done, then the menu is left idle
    std::function<void(ScreenDriver&, MenuState&)> change; // comes without a window event
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.what;
}

class StillMenuChanges : public StillMenu, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(StillMenuChanges, AChangeWithoutAnEventIsShownAtOnce)
{
    const ChangeCase& change = GetParam();
    change.setUp(driver, menu());
    const sf::Image before = idlePicture();
    change.change(driver, menu());
    const sf::Image shown = idlePicture();
    const sf::Image full = fullDraw();
    EXPECT_EQ(differingPixels(shown, full), 0u);
    EXPECT_GT(differingPixels(before, full), 0u) << "the change must show on the screen";
}

void nothing(ScreenDriver&, MenuState&) {}

INSTANTIATE_TEST_SUITE_P(
    Menu, StillMenuChanges,
    ::testing::Values(
        ChangeCase{"Escape on the polled keyboard leaves a panel",
                   [](ScreenDriver& driver, MenuState&) { driver.click("optionsButton"); },
                   [](ScreenDriver& driver, MenuState&) { driver.tapKey(sf::Keyboard::Escape); }},
        ChangeCase{"a notice set by the game", nothing,
                   [](ScreenDriver&, MenuState& menu) { menu.setNotice("grassmap.tmx: the course was refused"); }},
        ChangeCase{"a key held on the polled keyboard is bound to a waiting slot",
                   [](ScreenDriver& driver, MenuState&) {
                       driver.click("controlsButton");
                       driver.click("pl2LEFT");
                   },
                   [](ScreenDriver& driver, MenuState&) {
                       driver.holdKey(sf::Keyboard::Space);
                       driver.frame();
                       driver.releaseKey(sf::Keyboard::Space);
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return caseName(info.param.what); });

} // namespace
