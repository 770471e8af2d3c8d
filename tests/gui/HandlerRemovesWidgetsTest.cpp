// Button handlers switch screens, and a screen switch empties the GUI while the press
// is still being delivered. These cases are also built into an AddressSanitizer
// executable, where any touch of freed memory fails the test.

#include "MouseEvents.hpp"

#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Gui.hpp"
#include "gui/Slider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The sanitizer build lists its cases under their own name, so both executables' cases
// can sit side by side in one test run.
#ifdef BIRDIVANE_GUI_ASAN
#define HANDLER_SAFETY HandlerRemovesWidgetsUnderAsan
#else
#define HANDLER_SAFETY HandlerRemovesWidgets
#endif

namespace
{

using namespace guitest;

// A menu panel with one button at (100, 100)-(300, 150); the test keeps no reference
// to the button itself, only the GUI does, as in the menu screens.
struct MenuScreen
{
    MenuScreen()
    {
        auto panel = bgui::Group::create();
        auto button = bgui::Button::create("Start");
        button->setPosition(100, 100);
        button->setSize(200, 50);
        panel->add(button, "startButton");
        gui.add(panel);
    }

    bgui::Button::Ptr button() const { return gui.get<bgui::Button>("startButton"); }

    bgui::Gui gui;
    std::vector<int> calls;
};

TEST(HANDLER_SAFETY, AHandlerMayEmptyTheRootWhileItsOwnPressIsDelivered)
{
    MenuScreen screen;
    screen.button()->onPress.connect([&screen] {
        screen.calls.push_back(1);
        screen.gui.removeAllWidgets();
    });
    // Connected after the switch: still called, in order, and the button is still alive.
    screen.button()->onPress.connect([&screen] { screen.calls.push_back(2); });

    click(screen.gui, 150, 120);
    EXPECT_EQ(screen.calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(screen.gui.getWidgets().empty());

    // The widgets are gone: the same place takes no more events and nothing fires.
    EXPECT_FALSE(screen.gui.handleEvent(mouseMove(160, 125)));
    click(screen.gui, 150, 120);
    EXPECT_EQ(screen.calls, (std::vector<int>{1, 2}));
}

TEST(HANDLER_SAFETY, AHandlerMayEmptyTheRootWhileAKeyPressIsDelivered)
{
    MenuScreen screen;
    screen.button()->onPress.connect([&screen] {
        screen.calls.push_back(1);
        screen.gui.removeAllWidgets();
    });
    screen.button()->onPress.connect([&screen] { screen.calls.push_back(2); });

    // The only reference to the focused button is the GUI's, until the press.
    EXPECT_TRUE(screen.gui.handleFocusKey(bgui::FocusKey::Press));
    EXPECT_EQ(screen.calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(screen.gui.getFocusedWidget());
    EXPECT_FALSE(screen.gui.handleFocusKey(bgui::FocusKey::Press));
    EXPECT_EQ(screen.calls, (std::vector<int>{1, 2}));
}

TEST(HANDLER_SAFETY, AHandlerMayReplaceThePanelWithANewOne)
{
    MenuScreen screen;
    int newPresses = 0;
    screen.button()->onPress.connect([&] {
        screen.gui.removeAllWidgets();
        // The next screen puts its own button where the old one was.
        auto next = bgui::Button::create("Rematch");
        next->setPosition(100, 100);
        next->setSize(200, 50);
        next->onPress.connect([&newPresses] { ++newPresses; });
        screen.gui.add(next, "rematchButton");
    });

    screen.gui.handleEvent(mousePress(150, 120));
    screen.gui.handleEvent(mouseRelease(150, 120));
    ASSERT_TRUE(screen.gui.get("rematchButton"));
    EXPECT_EQ(newPresses, 0) << "the release that switched screens does not press the new button";

    click(screen.gui, 150, 120);
    EXPECT_EQ(newPresses, 1);
}

TEST(HANDLER_SAFETY, AHandlerMayDestroyItsOwnButtonAndSignal)
{
    MenuScreen screen;
    auto keeper = std::make_shared<bgui::Button::Ptr>(screen.button());
    (*keeper)->onPress.connect([&screen, keeper] {
        screen.calls.push_back(1);
        // Drop every owner: the root's child list and the last outside reference.
        screen.gui.removeAllWidgets();
        (*keeper)->onPress.disconnectAll();
        keeper->reset();
    });
    (*keeper)->onPress.connect([&screen] { screen.calls.push_back(2); });
    std::weak_ptr<bgui::Button> watch = *keeper;

    click(screen.gui, 150, 120);
    EXPECT_EQ(screen.calls, (std::vector<int>{1, 2})) << "handlers connected when the press began all run";
    EXPECT_TRUE(watch.expired()) << "the button is released once its handlers are done";
}

TEST(HANDLER_SAFETY, ADraggedSliderMayEmptyTheRootFromItsValueHandler)
{
    bgui::Gui gui;
    auto slider = bgui::Slider::create(0, 100);
    slider->setPosition(0, 0);
    slider->setSize(100, 10);
    gui.add(slider, "Slider1");
    std::weak_ptr<bgui::Slider> watch = slider;
    slider->onValueChange.connect([&gui] { gui.removeAllWidgets(); });
    slider.reset();

    gui.handleEvent(mousePress(50, 5));
    EXPECT_TRUE(watch.expired());
    gui.handleEvent(mouseMove(70, 5));
    gui.handleEvent(mouseRelease(70, 5));
    EXPECT_TRUE(gui.getWidgets().empty());
}

}
