// The reading aids in Options: the callouts switch and the text size.
#include "ScreenDriver.hpp"
#include "core/Game.hpp"
#include "game/look/ReadingAids.hpp"
#include "gui/Button.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The reference is taken once and read after the clicks, so the checks see the aids the panel
// itself changes. The label and the flag are checked together on each switch, and the second click
// leaves the callouts on as they were found.
TEST(ReadingAids, TheOptionsPanelSwitchesTheCallouts)
{
    ScreenDriver driver;
    Birdivane::ReadingAids& aids = Birdivane::ReadingAids::current();
    driver.click("optionsButton");
    EXPECT_EQ(buttonLabel("calloutsButton"), "Callouts: On");
    driver.click("calloutsButton");
    EXPECT_FALSE(aids.callouts);
    EXPECT_EQ(buttonLabel("calloutsButton"), "Callouts: Off");
    driver.click("calloutsButton");
    EXPECT_TRUE(aids.callouts);
    EXPECT_EQ(buttonLabel("calloutsButton"), "Callouts: On");
}

// The text size steps Normal, Large, Larger and back; the menu's texts follow at once,
// on this panel and on the others.
TEST(ReadingAids, TheTextSizeStepsAndTheMenusTextsFollowAtOnce)
{
    ScreenDriver driver;
    Birdivane::ReadingAids& aids = Birdivane::ReadingAids::current();
    // A missing button counts as size 0, so the assertion on the return button below stops the
    // test before sizes of nothing are compared.
    const auto sizeOf = [](const char* name) {
        const auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
        return button ? button->getTextSize() : 0u;
    };
    driver.click("optionsButton");
    const unsigned back = sizeOf("returnButton");
    const unsigned play = sizeOf("startButton");
    ASSERT_GT(back, 0u);
    // One click per entry, so the order is the button's own cycle from Normal, the third click
    // wrapping round to it.
    const struct
    {
        Birdivane::TextSize size;
        const char* label;
    } steps[] = {{Birdivane::TextSize::Large, "Text size: Large"},
                 {Birdivane::TextSize::Larger, "Text size: Larger"},
                 {Birdivane::TextSize::Normal, "Text size: Normal"}};
    for (const auto& step : steps)
    {
        driver.click("textSizeButton");
        EXPECT_EQ(aids.textSize, step.size);
        EXPECT_EQ(buttonLabel("textSizeButton"), step.label);
        // Back at Normal the sizes must match exactly: scaling texts that were already scaled
        // would drift from the first measurement and fail here.
        if (step.size == Birdivane::TextSize::Normal)
        {
            EXPECT_EQ(sizeOf("returnButton"), back);
            EXPECT_EQ(sizeOf("startButton"), play);
        }
        else
        {
            EXPECT_GT(sizeOf("returnButton"), back) << step.label;
            EXPECT_GT(sizeOf("startButton"), play) << step.label;
        }
    }
}

} // namespace
