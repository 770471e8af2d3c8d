// The reading aids in Options: the callouts switch turns the match's callouts off and on.
#include "ScreenDriver.hpp"
#include "core/Game.hpp"
#include "game/look/ReadingAids.hpp"
#include "gui/Button.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{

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

} // namespace
