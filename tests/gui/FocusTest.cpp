// Keyboard and gamepad focus in the toolkit: where a direction leads across a layout,
// which widget holds the focus as panels come and go, a press that is a click, sliders
// stepped by keys, and the ring drawn round the focus.

#include "../support/DescribedCase.hpp"
#include "DisplayConnection.hpp"
#include "MouseEvents.hpp"

#include "gui/Button.hpp"
#include "gui/FocusOutline.hpp"
#include "gui/FocusSearch.hpp"
#include "gui/Group.hpp"
#include "gui/Gui.hpp"
#include "gui/Label.hpp"
#include "gui/Slider.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{

using bgui::FocusKey;
using guitest::click;
using guitest::mouseMove;

// Layouts the menus use, as rectangles in reading order.
const std::vector<sf::FloatRect> column = {{100, 100, 300, 80}, {100, 220, 300, 80}, {100, 340, 300, 80}};
// Tiles 200 wide start 240 apart, so neighbours are separated by a gap of 40 and share the same
// top and bottom. That leaves nothing above or below any of them, which the case of going down out
// of a row relies on.
const std::vector<sf::FloatRect> row = {{100, 100, 200, 200}, {340, 100, 200, 200}, {580, 100, 200, 200}};
// A 2 x 2 grid of keys over two wide buttons that sit half under the grid.
const std::vector<sf::FloatRect> grid = {{360, 250, 250, 96},  {650, 250, 250, 96}, {360, 366, 250, 96},
                                         {650, 366, 250, 96},  {220, 500, 380, 96}, {640, 500, 380, 96}};
// A wide slider over a row of two buttons.
const std::vector<sf::FloatRect> sliderOverRow = {{330, 212, 560, 26}, {80, 640, 380, 86}, {500, 640, 380, 86}};
// The play panel: four count keys over four wider seats, a row of course cards under them,
// three buttons under the cards and two wide ones under those.
const std::vector<sf::FloatRect> playPanel = {
    {615, 162, 150, 150}, {795, 162, 150, 150}, {975, 162, 150, 150}, {1155, 162, 150, 150}, // keys 0-3
    {488, 396, 225, 84},  {728, 396, 225, 84},  {968, 396, 225, 84},  {1208, 396, 225, 84},  // seats 4-7
    {480, 683, 176, 70},  {676, 683, 176, 70},  {872, 683, 176, 70},  {1068, 683, 176, 70},
    {1264, 683, 176, 70},                                                                    // cards 8-12
    {488, 802, 300, 96},  {810, 802, 300, 96},  {1132, 802, 300, 96},                        // buttons 13-15
    {488, 914, 462, 86},  {970, 914, 462, 86}};                                              // wide 16-17
// A row of tiles, with one small button far below and right of the last.
const std::vector<sf::FloatRect> tilesAndCorner = {{100, 100, 200, 200}, {340, 100, 200, 200}, {720, 700, 40, 70}};

// One step of the search: start at rectangle `from` of the layout, go one way, and land on
// `expected`. The layout is held by pointer, so it must outlive the table; the layouts above are
// constants at namespace scope and do.
struct SearchCase
{
    const char* what;
    const std::vector<sf::FloatRect>* layout;
    std::size_t from;
    FocusKey direction;
    int expected; // index in the layout, -1 for nowhere
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SearchCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.what;
}

// Several answers turn on the middle of the starting widget. The slider's middle is 330 + 560 / 2
// = 610, inside the second button (500 to 880) and outside the first (80 to 460), hence index 2.
// Seat 7 has its middle at 1208 + 112.5 = 1320.5, over card 12 (1264 to 1440). Wide button 17 has
// it at 970 + 231 = 1201, under button 15 (1132 to 1432). The two playPanel cases going right
// start where a rectangle in another row reaches further right, such as card 12 ending at 1440
// against button 15 at 1432.
const SearchCase searchCases[] = {
    {"down a column", &column, 0, FocusKey::Down, 1},
    {"up a column", &column, 2, FocusKey::Up, 1},
    {"past the bottom of a column", &column, 2, FocusKey::Down, -1},
    {"past the top of a column", &column, 0, FocusKey::Up, -1},
    {"sideways out of a column", &column, 1, FocusKey::Right, -1},
    {"right along a row", &row, 0, FocusKey::Right, 1},
    {"left along a row", &row, 2, FocusKey::Left, 1},
    {"past the end of a row", &row, 2, FocusKey::Right, -1},
    {"down out of a row", &row, 1, FocusKey::Down, -1},
    {"right in a grid stays in the row", &grid, 0, FocusKey::Right, 1},
    {"down in a grid stays in the column", &grid, 1, FocusKey::Down, 3},
    {"down from the grid to the button under it", &grid, 2, FocusKey::Down, 4},
    {"down from the right column to the right button", &grid, 3, FocusKey::Down, 5},
    {"right along the buttons, not up into the grid", &grid, 4, FocusKey::Right, 5},
    {"up from the right button to the grid's nearer key", &grid, 5, FocusKey::Up, 3},
    {"down from a wide slider to the button under its middle", &sliderOverRow, 0, FocusKey::Down, 2},
    {"up from either button to the slider", &sliderOverRow, 2, FocusKey::Up, 0},
    {"a widget far off to the side is not to the right", &tilesAndCorner, 1, FocusKey::Right, -1},
    {"press is no direction", &column, 0, FocusKey::Press, -1},
    {"right from the last button under a card reaching past it is nowhere", &playPanel, 15, FocusKey::Right, -1},
    {"right from the last key over a wider seat is nowhere", &playPanel, 3, FocusKey::Right, -1},
    {"up from a wide button to the button over its middle", &playPanel, 17, FocusKey::Up, 15},
    {"down from a seat to the card under its middle", &playPanel, 7, FocusKey::Down, 12},
    {"down from a key to the seat under it", &playPanel, 1, FocusKey::Down, 5},
};

class FocusSearchCases : public ::testing::TestWithParam<SearchCase>
{
};

// The search is given the starting rectangle and the other rectangles separately, so its answer
// counts positions in a list from which one entry is gone. indexOf turns such a position back into
// an index of the layout.
TEST_P(FocusSearchCases, LeadsWhereTheLayoutShows)
{
    const SearchCase& c = GetParam();
    std::vector<sf::FloatRect> others;
    std::vector<int> indexOf;
    // Leaving out the start shifts the later entries down by one. From index 1 of the column,
    // others holds rectangles 0 and 2, and indexOf holds {0, 2}; an answer of 1 therefore means
    // layout index 2.
    for (std::size_t i = 0; i < c.layout->size(); ++i)
        if (i != c.from)
        {
            others.push_back((*c.layout)[i]);
            indexOf.push_back(static_cast<int>(i));
        }
    const int found = bgui::FocusSearch::next((*c.layout)[c.from], others, c.direction);
    // A negative answer means nowhere and is folded to -1 before indexOf is touched, since
    // converting it to std::size_t would give an index far out of range.
    EXPECT_EQ(found < 0 ? -1 : indexOf[static_cast<std::size_t>(found)], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FocusSearchCases, ::testing::ValuesIn(searchCases),
                         describedCaseName<::testing::TestParamInfo<SearchCase>>);

// Two panels of a menu, one showing: a column of two buttons under a title, and a
// panel with a slider and a button. No target: pixels map one to one.
class Focus : public ::testing::Test
{
protected:
    // Builds both panels at the same place, with play and volume both starting at y = 100 and quit
    // and back both at y = 200. The second is hidden, so just one panel competes for the focus.
    // The title goes in ahead of the buttons, so being first in the panel is not enough to get the
    // focus.
    void SetUp() override
    {
        first = bgui::Group::create();
        gui.add(first, "first");
        auto title = bgui::Label::create("Title");
        first->add(title, "title");
        play = addButton(*first, "play", 100);
        quit = addButton(*first, "quit", 200);

        second = bgui::Group::create();
        second->setVisible(false);
        gui.add(second, "second");
        volume = bgui::Slider::create(0.f, 100.f);
        volume->setPosition(100, 100);
        volume->setSize(400, 20);
        // Starting at 40 leaves room to step both ways before the range ends.
        volume->setValue(40.f);
        second->add(volume, "volume");
        back = addButton(*second, "back", 200);
    }

    // Makes a button covering x 100 to 400 and y top to top + 60; the clicks in the tests are
    // aimed at these areas. The handler captures the name by value because it runs long after the
    // reference parameter has gone.
    bgui::Button::Ptr addButton(bgui::Group& panel, const std::string& name, float top)
    {
        auto button = bgui::Button::create(name);
        button->setPosition(100, top);
        button->setSize(300, 60);
        button->onPress.connect([this, name] { pressed.push_back(name); });
        panel.add(button, name);
        return button;
    }

    // An empty string stands for no focus. A focused widget without a name would read the same, so
    // the widgets that the tests expect to find focused have names.
    std::string focused()
    {
        const auto widget = gui.getFocusedWidget();
        return widget ? widget->getName() : "";
    }

    bgui::Gui gui;
    bgui::Group::Ptr first;
    bgui::Group::Ptr second;
    bgui::Button::Ptr play;
    bgui::Button::Ptr quit;
    bgui::Button::Ptr back;
    bgui::Slider::Ptr volume;
    // Names in the order the handlers ran, so a test can check the order of calls as well as their
    // number.
    std::vector<std::string> pressed;
};

TEST_F(Focus, TheFirstFocusableWidgetShowingHasItAndAnotherPanelStartsOnItsOwnFirst)
{
    EXPECT_EQ(focused(), "play") << "the title cannot take the focus";
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Down));
    EXPECT_EQ(focused(), "quit");

    // Between these two calls no panel shows, so the focus has to survive a moment with nothing to
    // hold it, as it does again on the way back.
    first->setVisible(false);
    second->setVisible(true);
    EXPECT_EQ(focused(), "volume");
    second->setVisible(false);
    first->setVisible(true);
    EXPECT_EQ(focused(), "quit") << "a panel shown again gets back the widget it had";

    // With both panels hidden there is no focus, and keys are reported as unused instead of waking
    // a hidden button.
    first->setVisible(false);
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Press));
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Down));
}

TEST_F(Focus, APressRunsTheSameHandlersAsAClickInTheSameOrder)
{
    // A second handler on the same button makes the order of the handlers visible.
    play->onPress.connect([this] { pressed.push_back("play again"); });
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Press));
    const std::vector<std::string> byKey = pressed;
    pressed.clear();
    click(gui, 150, 120);
    // The key's list is checked against literal names first; otherwise two empty lists would also
    // pass as equal.
    EXPECT_EQ(byKey, (std::vector<std::string>{"play", "play again"}));
    EXPECT_EQ(pressed, byKey);
}

// The focus starts on play, the upper of two buttons in one column, so nothing that can take the
// focus lies above it or to its left. The false result tells the caller that the key did nothing.
TEST_F(Focus, DirectionsWithNothingThatWayLeaveTheFocusWhereItIs)
{
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Up));
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Left));
    EXPECT_EQ(focused(), "play");
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Focus, LeftAndRightStepAFocusedSliderWithinItsRangeAndUpAndDownLeaveIt)
{
    first->setVisible(false);
    second->setVisible(true);
    ASSERT_EQ(focused(), "volume");
    // Each key moves the value by a twentieth of the range, 100 / 20 = 5: 40 goes up to 45, then
    // back through 40 to 35.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right));
    EXPECT_FLOAT_EQ(volume->getValue(), 45.f);
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Left));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Left));
    EXPECT_FLOAT_EQ(volume->getValue(), 35.f);
    // From 98 a full step would reach 103, so the result has to be cut to 100.
    volume->setValue(98.f);
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right));
    EXPECT_FLOAT_EQ(volume->getValue(), 100.f) << "clamped at the maximum";
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right)) << "the slider keeps the key at its end";
    EXPECT_EQ(focused(), "volume");
    // A slider has no use for Press, so the key comes back unused. Down is not used by a slider
    // lying on its side either, but that one goes on to the search and reaches back.
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Press));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Down));
    EXPECT_EQ(focused(), "back");
}

// A twentieth of the range is fitted to the slider's own step. For 0 to 100 with step 1 it is 5.
// For 0 to 10 it would be 0.5, less than one step, so it becomes 1; with step 30, 5 becomes 30. A
// step of 0 sets no grid, so 0 to 1 gives plain 0.05.
TEST(SliderKeys, TheStepIsATwentiethOfTheRangeInWholeStepsAndAVerticalSliderTakesUpAndDown)
{
    const struct
    {
        float minimum, maximum, step, expected;
    } cases[] = {{0.f, 100.f, 1.f, 5.f}, {0.f, 10.f, 1.f, 1.f}, {0.f, 100.f, 30.f, 30.f}, {0.f, 1.f, 0.f, 0.05f}};
    for (const auto& c : cases)
    {
        auto slider = bgui::Slider::create(c.minimum, c.maximum);
        slider->setStep(c.step);
        EXPECT_FLOAT_EQ(slider->getKeyStep(), c.expected) << c.minimum << ".." << c.maximum << " step " << c.step;
    }

    auto tall = bgui::Slider::create(0.f, 100.f);
    // Being taller than wide is what makes the slider vertical: Up then raises the value, and
    // Right is refused.
    tall->setSize(20, 300);
    tall->setValue(50.f);
    EXPECT_TRUE(tall->takeFocusKey(FocusKey::Up));
    EXPECT_FLOAT_EQ(tall->getValue(), 55.f);
    EXPECT_TRUE(tall->takeFocusKey(FocusKey::Down));
    EXPECT_FLOAT_EQ(tall->getValue(), 50.f);
    EXPECT_FALSE(tall->takeFocusKey(FocusKey::Right));
}

// The point (150, 220) is inside quit, which covers y 200 to 260. Moving the mouse there must
// leave the focus on play; clicking there must move it.
TEST_F(Focus, AClickMovesTheFocusAndHoveringDoesNot)
{
    gui.handleEvent(mouseMove(150, 220));
    EXPECT_EQ(focused(), "play");
    click(gui, 150, 220);
    EXPECT_EQ(focused(), "quit");
    click(gui, 150, 20);
    EXPECT_EQ(focused(), "quit") << "a click on no widget keeps the focus";
}

TEST_F(Focus, AListRebuiltUnderTheFocusKeepsItOnTheSameNameElseTheNearestWidget)
{
    ASSERT_TRUE(gui.handleFocusKey(FocusKey::Down));
    ASSERT_EQ(focused(), "quit");
    // The panel's buttons made again, as a list that refreshes does.
    first->remove(quit);
    quit = addButton(*first, "quit", 200);
    EXPECT_EQ(focused(), "quit");
    // The name alone would match the removed button too, so this compares the widget itself to
    // show that the focus is on the new object.
    EXPECT_EQ(gui.getFocusedWidget(), quit);

    first->remove(quit);
    // The lost button stood at y = 200. The new one at 190 is 10 away and play at 100 is 100 away,
    // so the nearest differs from the first.
    addButton(*first, "stay", 190);
    EXPECT_EQ(focused(), "stay") << "nearest to where the lost one was, not the first";

    // A screen left behind: the new one starts on its first widget.
    gui.removeAllWidgets();
    // The button called near sits at 190, close to the last focus, so it would win if the old
    // position were still remembered after removeAllWidgets.
    auto screen = bgui::Group::create();
    gui.add(screen, "");
    addButton(*screen, "top", 0);
    addButton(*screen, "near", 190);
    EXPECT_EQ(focused(), "top");
}

// The ring, read back from an off-screen target.
class FocusRingDrawing : public ::testing::Test
{
protected:
    // The shared context must exist before the render texture is created. A failed ASSERT here
    // keeps GoogleTest from running the test body on a target that was never made.
    void SetUp() override
    {
        guitest::keepDisplayOpen();
        ASSERT_TRUE(target.create(400, 240));
        gui.setTarget(target);
        button = bgui::Button::create();
        button->setPosition(100, 70);
        button->setSize(200, 100);
        gui.add(button, "button");
    }

    // Draws a fresh frame and reads the pixel in the middle of the ring's left side. The button's
    // left edge is at x = 100, so the ring's centre line is the gap plus half the band width
    // further left; y = 120 is the button's mid-height, away from the corners.
    sf::Color pixelBesideButton()
    {
        target.clear(sf::Color::Black);
        gui.draw();
        target.display();
        const float band = bgui::FocusOutline::gap + bgui::FocusOutline::bandWidth / 2.f;
        return target.getTexture().copyToImage().getPixel(static_cast<unsigned>(100.f - band), 120);
    }

    sf::RenderTexture target;
    bgui::Gui gui;
    bgui::Button::Ptr button;
};

TEST_F(FocusRingDrawing, IsDrawnRoundTheFocusInItsColourOnlyWhenShown)
{
    EXPECT_EQ(pixelBesideButton(), sf::Color::Black) << "a GUI shows no ring unless asked";
    gui.setFocusRingShown(true);
    EXPECT_EQ(pixelBesideButton(), bgui::FocusOutline::defaultColor);
    // A colour set on the widget's own renderer takes the place of the default one from the next
    // frame on.
    button->getRenderer()->setColor("FocusColor", sf::Color(200, 30, 30));
    EXPECT_EQ(pixelBesideButton(), sf::Color(200, 30, 30));
    // The only widget is now hidden, so no focus is left to draw a ring round, although the ring
    // is still switched on.
    button->setVisible(false);
    EXPECT_EQ(pixelBesideButton(), sf::Color::Black);
}

} // namespace
