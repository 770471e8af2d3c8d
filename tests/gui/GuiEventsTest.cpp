// Mouse events through the Gui root: button presses with ordered, bound handlers;
// cancelled presses; hidden widgets; sliders that jump, drag, clamp and snap.

#include "MouseEvents.hpp"

#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Gui.hpp"
#include "gui/Label.hpp"
#include "gui/Panel.hpp"
#include "gui/Slider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace guitest;

// A menu screen's worth of handlers: records which ran, in which order, with what.
struct Recorder
{
    // The int is supplied by the connection, not by the press, so each entry in calls names the
    // connection that ran.
    void record(int value) { calls.push_back(value); }
    std::vector<int> calls;
};

// Two buttons side by side in a full-window group, no target (pixels map one to one).
class ButtonEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel = bgui::Group::create();
        gui.add(panel, "");
        play = bgui::Button::create("Play");
        play->setPosition(100, 100);
        play->setSize(200, 50);
        panel->add(play, "play");
        quit = bgui::Button::create("Quit");
        quit->setPosition(400, 100);
        quit->setSize(200, 50);
        panel->add(quit, "quit");
        // Both ways to connect are used: a lambda without arguments, and a member function with
        // its object and a bound value. The order of these two lines matters, since the tests
        // expect 1 before 2.
        play->onPress.connect([this] { recorder.record(1); });
        play->onPress.connect(&Recorder::record, &recorder, 2);
        quit->onPress.connect(&Recorder::record, &recorder, 99);
    }

    bgui::Gui gui;
    bgui::Group::Ptr panel;
    bgui::Button::Ptr play;
    bgui::Button::Ptr quit;
    Recorder recorder;
};

TEST_F(ButtonEvents, PressAndReleaseOnTheSameButtonRunsItsHandlersOnceInOrderWithTheirArguments)
{
    // The point lies inside play, which spans x 100 to 300 and y 100 to 150. The release further
    // down is ten pixels away but still inside, so the mouse may wander within the button.
    EXPECT_TRUE(gui.handleEvent(mouseMove(150, 120)));
    EXPECT_TRUE(gui.handleEvent(mousePress(150, 120)));
    EXPECT_TRUE(play->isMouseDown());
    EXPECT_TRUE(recorder.calls.empty()) << "nothing fires on the press itself";
    EXPECT_TRUE(gui.handleEvent(mouseRelease(160, 130)));
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(play->isMouseDown());

    // The recorder is not cleared between clicks, so quit's 99 is appended to the 1 and 2 already
    // there.
    click(gui, 450, 110);
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2, 99}));
}

TEST_F(ButtonEvents, APressIsCancelledByLettingGoElsewhere)
{
    // Off onto empty space.
    gui.handleEvent(mousePress(150, 120));
    // y = 300 is well below play's bottom edge at 150, and no other widget that takes the mouse is
    // there.
    gui.handleEvent(mouseMove(150, 300));
    gui.handleEvent(mouseRelease(150, 300));
    // Onto the other button.
    gui.handleEvent(mousePress(150, 120));
    gui.handleEvent(mouseRelease(450, 120));
    // Pressed elsewhere, let go on a button.
    gui.handleEvent(mousePress(10, 10));
    gui.handleEvent(mouseRelease(150, 120));
    // One check covers all three cases above, because any handler run by one of them would have
    // left its number in calls.
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(play->isMouseDown());

    // Off and back on before letting go still counts as a press of that button.
    gui.handleEvent(mousePress(150, 120));
    // Moving off does not give up the press; where the release lands decides whether it counts.
    gui.handleEvent(mouseMove(150, 300));
    gui.handleEvent(mouseRelease(150, 120));
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2}));
}

TEST_F(ButtonEvents, OnlyTheLeftButtonPresses)
{
    EXPECT_FALSE(gui.handleEvent(mousePress(150, 120, sf::Mouse::Right)));
    EXPECT_FALSE(gui.handleEvent(mouseRelease(150, 120, sf::Mouse::Right)));
    EXPECT_FALSE(play->isMouseDown());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ButtonEvents, HiddenWidgetsAndWidgetsInHiddenGroupsTakeNoEvents)
{
    // With play hidden only the group is left under the mouse, and a group does not use the event,
    // so all three calls return false.
    play->setVisible(false);
    EXPECT_FALSE(gui.handleEvent(mouseMove(150, 120)));
    EXPECT_FALSE(gui.handleEvent(mousePress(150, 120)));
    EXPECT_FALSE(gui.handleEvent(mouseRelease(150, 120)));
    EXPECT_FALSE(play->isHovered());

    // Now play's own flag is visible again and only its parent is hidden, which shows that a
    // hidden ancestor is enough to block both buttons.
    play->setVisible(true);
    panel->setVisible(false);
    click(gui, 150, 120);
    click(gui, 450, 120);
    EXPECT_TRUE(recorder.calls.empty());

    // Exactly one 1 and 2 must follow: the clicks made while hidden are neither kept nor delivered
    // late.
    panel->setVisible(true);
    click(gui, 150, 120);
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2}));
}

TEST_F(ButtonEvents, TheEventIsUsedOnlyWhereAWidgetTakesTheMouse)
{
    EXPECT_FALSE(gui.handleEvent(mouseMove(10, 10))) << "a group lets the mouse through";
    auto label = bgui::Label::create("title");
    label->setPosition(0, 0);
    label->setSize(50, 50);
    panel->add(label, "title");
    EXPECT_FALSE(gui.handleEvent(mousePress(10, 10))) << "so does a label";
    gui.handleEvent(mouseRelease(10, 10));

    // The backing goes into the root after the group, so it lies above the label at (10, 10). The
    // same press that was just refused is now used.
    auto backing = bgui::Panel::create({100, 100});
    gui.add(backing, "backing");
    EXPECT_TRUE(gui.handleEvent(mousePress(10, 10))) << "a panel's backing stops clicks";
    gui.handleEvent(mouseRelease(10, 10));

    sf::Event key;
    key.type = sf::Event::KeyPressed;
    key.key.code = sf::Keyboard::Escape;
    EXPECT_FALSE(gui.handleEvent(key));
}

TEST_F(ButtonEvents, TheTopmostWidgetTakesTheClickAndHoverFollowsTheMouse)
{
    // The cover spans x 120 to 170 and y 90 to 170, and is above play because it was added later.
    // So x = 130 lies on both buttons, and x = 250 on play alone.
    auto cover = bgui::Button::create("cover");
    cover->setPosition(120, 90);
    cover->setSize(50, 80);
    panel->add(cover, "cover");
    cover->onPress.connect(&Recorder::record, &recorder, 7);

    gui.handleEvent(mouseMove(130, 120));
    EXPECT_TRUE(cover->isHovered());
    EXPECT_FALSE(play->isHovered());
    gui.handleEvent(mouseMove(250, 120));
    EXPECT_FALSE(cover->isHovered());
    EXPECT_TRUE(play->isHovered());

    // Only 7 is recorded, so a click taken by the top button is not passed on to the one
    // underneath.
    click(gui, 130, 120);
    EXPECT_EQ(recorder.calls, (std::vector<int>{7}));
}

TEST_F(ButtonEvents, WidgetsAreFoundByNameAndKindThroughTheRoot)
{
    // Both buttons are children of the panel, not of the root, so the lookup has to descend into
    // nested groups. A name of the wrong kind gives an empty pointer, just like an unknown name.
    EXPECT_EQ(gui.get("play"), play);
    EXPECT_EQ(gui.get<bgui::Button>("quit"), quit);
    EXPECT_FALSE(gui.get<bgui::Slider>("quit"));
    EXPECT_FALSE(gui.get<bgui::Button>("absent"));
    // Either call would close a loop in the widget tree, so add refuses with an exception.
    EXPECT_THROW(panel->add(panel), std::invalid_argument);
    EXPECT_THROW(panel->add(gui.getContainer()), std::invalid_argument) << "the root cannot go inside its own child";

    // The fixture's own pointers keep panel and play alive after the root lets go, which is why
    // their parents can still be read.
    gui.removeAllWidgets();
    EXPECT_FALSE(gui.get("play"));
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(play->getParent(), panel.get()) << "the panel keeps its own children";
}

// A volume slider 0..100 in steps of 1 from x = 100 to x = 500.
class SliderEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        slider = bgui::Slider::create(0, 100);
        slider->setPosition(100, 200);
        slider->setSize(400, 20);
        slider->setValue(40);
        gui.add(slider, "volume");
        // Connected after setValue(40), so the starting value is not in changes and the tests see
        // only what the mouse caused.
        slider->onValueChange.connect([this] { changes.push_back(slider->getValue()); });
    }

    bgui::Gui gui;
    bgui::Slider::Ptr slider;
    std::vector<float> changes;
};

TEST_F(SliderEvents, PressJumpsDragMovesAndIsMouseDownOnlyWhileHeld)
{
    EXPECT_FALSE(slider->isMouseDown());
    // The 400 pixel track covers 100 units, so the value is (x - 100) / 4, and x = 300 gives 50.
    EXPECT_TRUE(gui.handleEvent(mousePress(300, 210)));
    EXPECT_FLOAT_EQ(slider->getValue(), 50.f) << "a press on the track jumps there";
    EXPECT_TRUE(slider->isMouseDown());

    gui.handleEvent(mouseMove(340, 260));
    EXPECT_FLOAT_EQ(slider->getValue(), 60.f) << "dragging follows the mouse even off the track";
    EXPECT_TRUE(slider->isMouseDown());

    // Unclamped, x = 900 would give 200, and x = -50 below would give -37.5.
    gui.handleEvent(mouseMove(900, 210));
    EXPECT_FLOAT_EQ(slider->getValue(), 100.f) << "clamped to the maximum";
    gui.handleEvent(mouseMove(-50, 210));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.f) << "clamped to the minimum";

    gui.handleEvent(mouseMove(141, 210));
    EXPECT_FLOAT_EQ(slider->getValue(), 10.f) << "snapped to the step (10.25 -> 10)";

    EXPECT_TRUE(gui.handleEvent(mouseRelease(700, 700))) << "the slider held the press";
    EXPECT_FALSE(slider->isMouseDown());
    gui.handleEvent(mouseMove(300, 210));
    EXPECT_FLOAT_EQ(slider->getValue(), 10.f) << "no longer follows once let go";
    // One entry for each change of value; neither the release nor the move after it adds another.
    EXPECT_EQ(changes, (std::vector<float>{50.f, 60.f, 100.f, 0.f, 10.f}));
}

TEST_F(SliderEvents, TheThumbOverhangingTheTrackTakesThePress)
{
    // Thumb of 32 pixels centred on value 40 (x = 260); the track is only 20 high.
    gui.handleEvent(mousePress(263, 196));
    // y = 196 is above the track's top edge at 200, but the thumb, centred on y = 210, reaches up
    // to 194.
    EXPECT_TRUE(slider->isMouseDown());
    // A press on the thumb moves it as well: (263 - 100) / 4 = 40.75, which snaps to 41.
    EXPECT_FLOAT_EQ(slider->getValue(), 41.f);
    gui.handleEvent(mouseRelease(263, 196));
}

TEST_F(SliderEvents, ALostWindowFocusEndsTheHold)
{
    // The button may be let go while another window has the focus, so the hold cannot wait for a
    // release event.
    gui.handleEvent(mousePress(300, 210));
    sf::Event focus;
    focus.type = sf::Event::LostFocus;
    gui.handleEvent(focus);
    EXPECT_FALSE(slider->isMouseDown());
}

TEST(SliderValues, SnapClampAndKeepMinimumBelowMaximum)
{
    auto slider = bgui::Slider::create(0, 100);
    slider->setStep(5);
    // 42.4 lies between the steps 40 and 45 and is nearer to 40.
    slider->setValue(42.4f);
    EXPECT_FLOAT_EQ(slider->getValue(), 40.f);
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.f);
    slider->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.f) << "NaN is ignored";
    // Clamping infinity would give 100, so staying at 0 shows that the call was dropped.
    slider->setValue(INFINITY);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.f) << "infinity is ignored";

    slider->setMinimum(10);
    EXPECT_FLOAT_EQ(slider->getValue(), 10.f) << "the value follows a raised minimum";
    // A minimum above the maximum of 100 pushes the maximum up with it, and the value follows. In
    // the same way, the later maximum of 20 pulls the minimum down from 150.
    slider->setMinimum(150);
    EXPECT_FLOAT_EQ(slider->getMaximum(), 150.f);
    EXPECT_FLOAT_EQ(slider->getValue(), 150.f);
    slider->setMaximum(20);
    EXPECT_FLOAT_EQ(slider->getMinimum(), 20.f);

    slider->setStep(-1);
    EXPECT_FLOAT_EQ(slider->getStep(), 5.f) << "a negative step is ignored";
}

TEST(SliderValues, AVerticalSliderHasItsMinimumAtTheBottom)
{
    bgui::Gui gui;
    auto slider = bgui::Slider::create(0, 10);
    slider->setPosition(50, 100);
    // Being taller than wide is all that makes this slider vertical. The track runs from y = 100
    // to 300, so the value is (300 - y) / 20: 280 gives 1 and 120 gives 9.
    slider->setSize(20, 200);
    gui.add(slider);
    gui.handleEvent(mousePress(60, 280));
    EXPECT_FLOAT_EQ(slider->getValue(), 1.f);
    gui.handleEvent(mouseMove(60, 120));
    EXPECT_FLOAT_EQ(slider->getValue(), 9.f);
    gui.handleEvent(mouseRelease(60, 120));
}

}
