// The game meets broken or missing content files: it says what is wrong, in one line
// naming the file, and keeps running. Each case plays from a private copy of the
// asset folder in which one file is broken.
#include "Sandbox.hpp"
#include "ScreenDriver.hpp"
#include "../support/ErrorCapture.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/menu/MenuState.hpp"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace
{

// The map text is taken by value, edited in place and returned, so the caller's string stays as it
// was.
std::string withoutObject(std::string map, const std::string& name)
{
    // Renames every object of that name, as a map maker's typo would.
    const std::string attribute = "name=\"" + name + "\"";
    // Searching again from the same position still ends, because the pattern includes the closing
    // quote: name="car" becomes name="car_typo", which no longer matches. The quote also keeps a
    // search for "player2" away from longer names that start with it.
    for (std::size_t at = map.find(attribute); at != std::string::npos; at = map.find(attribute, at))
        map.replace(at, attribute.size(), "name=\"" + name + "_typo\"");
    return map;
}

struct BrokenMap
{
    // Used three ways: as the printed parameter, as the source of the case's test name and as part
    // of the screenshot's file name.
    const char* what;
    std::function<void(Sandbox&)> breakIt;
    // Must occur in the menu's notice in addition to the map's file name.
    const char* expectedInMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenMap; a failing case then prints its description.
void PrintTo(const BrokenMap& broken, std::ostream* out)
{
    *out << broken.what;
}

class RefusedMatch : public ::testing::TestWithParam<BrokenMap>
{
};

} // namespace

TEST_P(RefusedMatch, BringsTheMenuBackWithTheReasonAndTheNextTryWorks)
{
    const BrokenMap& broken = GetParam();
    // Locals are destroyed in reverse order, so the driver goes first and the private asset folder
    // outlives it.
    Sandbox sandbox;
    ErrorCapture log;
    ScreenDriver driver;
    // The map is broken after the driver is built but before any click, so starting the match has
    // to meet the fault.
    broken.breakIt(sandbox);

    driver.click("startButton");
    driver.click("button2");
    ASSERT_TRUE(driver.isCurrent("MenuState")) << broken.what;
    EXPECT_NE(menu()->getNotice().find("grassmap.tmx"), std::string::npos) << menu()->getNotice();
    EXPECT_NE(menu()->getNotice().find(broken.expectedInMessage), std::string::npos) << menu()->getNotice();
    // The log must contain the notice word for word. An empty notice would pass here, but the file
    // name check above already fails for it.
    EXPECT_NE(log.text().find(menu()->getNotice()), std::string::npos) << log.text();
    std::string picture = std::string("refused-") + broken.what + ".png";
    // For example, "no second ball" gives refused-no-second-ball.png.
    std::replace(picture.begin(), picture.end(), ' ', '-');
    driver.screenshot(picture);

    // The same driver goes on with the map put back: one refusal must not block the next start,
    // and that start must clear the notice.
    sandbox.restore("grassmap.tmx");
    driver.click("startButton");
    driver.click("button2");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_TRUE(menu()->getNotice().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BrokenContent, RefusedMatch,
    ::testing::Values(
        BrokenMap{"malformed XML", [](Sandbox& s) { s.write("grassmap.tmx", "<map width=\"3\"><layer"); }, "malformed XML"},
        BrokenMap{"missing file", [](Sandbox& s) { s.remove("grassmap.tmx"); }, "open"},
        BrokenMap{"no car",
                  [](Sandbox& s) { s.write("grassmap.tmx", withoutObject(Sandbox::original("grassmap.tmx"), "car")); },
                  "car"},
        BrokenMap{"no second ball",
                  [](Sandbox& s) {
                      s.write("grassmap.tmx", withoutObject(Sandbox::original("grassmap.tmx"), "player2"));
                  },
                  "player2"}),
    [](const ::testing::TestParamInfo<BrokenMap>& info) { return caseName(info.param.what); });

TEST(BrokenContent, AMissingOrMalformedWidgetFileIsReportedAndTheRestWorks)
{
    Sandbox sandbox;
    sandbox.remove("GUIs/Options.txt");
    sandbox.write("GUIs/Credits.txt", "Button.returnButton2 {\n  Text = \"Back\"\n}\n");
    // Capturing begins before the driver exists, because the errors are read right after its
    // construction, before any click.
    ErrorCapture log;
    ScreenDriver driver;

    const std::string errors = log.text();
    EXPECT_NE(errors.find("Options.txt"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Credits.txt:2"), std::string::npos) << errors;
    // A panel that could not be read does not open (there would be no way back); the
    // main menu says why and still plays.
    driver.click("optionsButton");
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::MainMenu);
    EXPECT_NE(menu()->getNotice().find("Options.txt"), std::string::npos) << menu()->getNotice();
    driver.click("startButton");
    driver.click("button1");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

TEST(BrokenContent, MissingPicturesFontsAndSoundsFallBackToTheDefaults)
{
    Sandbox sandbox;
    // The files are removed before the driver is built, so both the menu and the match have to
    // manage without them.
    for (const char* asset : {"Background.png", "Velmorra.png", "arrow.png", "sounds/POL-change-short.wav"})
        sandbox.remove(asset);
    ScreenDriver driver;
    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    driver.step(1.f / 30.f);
    driver.tapKey(36);
    EXPECT_TRUE(driver.isCurrent("MenuState"));
}
