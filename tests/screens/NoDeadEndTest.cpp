// Every screen can be left, whatever its widget file holds: Escape goes back from every
// panel and from the victory screen, and a main menu or victory file that cannot be read
// or lacks a button the player needs gets plain built-in buttons, with the reason shown.
// Each case plays from a private asset folder in which one widget file is broken.
#include "Sandbox.hpp"
#include "ScreenDriver.hpp"
#include "../support/ErrorCapture.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"
#include "game/menu/MenuState.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/victory/TourCardState.hpp"
#include "game/victory/VictoryState.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace
{

using Birdivane::MenuPanel;

// Breaks one widget file at a time and checks that the player can still play, go back or exit. In
// the cases with a broken file, a Sandbox is made and altered first, then an ErrorCapture, and the
// ScreenDriver last, so the game starts with the broken file and its messages are caught. The
// tables of cases hold either a widget to rename or a function that does the damage, with the text
// expected in the notice. The reach helpers bring the game to the victory screen or the standings
// card without playing the match out.
std::shared_ptr<Birdivane::VictoryState> victory()
{
    return screen<Birdivane::VictoryState>("VictoryState");
}

// The real widget file with one widget renamed, as a typo would.
std::string withoutWidget(const std::string& file, const std::string& widget)
{
    // The word boundary keeps longer names whole: for "returnButton", ".returnButton" becomes
    // ".returnButtonTypo" while ".returnButton2" stays, because a digit continues the word.
    const std::string text = Sandbox::original("GUIs/" + file);
    const std::string renamed = std::regex_replace(text, std::regex("\\." + widget + "\\b"), "." + widget + "Typo");
    // If the widget is not in the file, nothing is renamed and the test would run on an intact
    // file. This check makes such a stale case fail.
    EXPECT_NE(renamed, text) << file << " has no " << widget;
    return renamed;
}

const char* const malformed = "Button.startButton {\n  Text = \"Play\"\n}\n";

// ---- Panels of the main menu -------------------------------------------------------

struct PanelWidget
{
    std::string file;
    std::string widget;
    // The main menu button that leads to the panel, clicked to show that the panel still opens.
    std::string opener;
    MenuPanel panel;
};

// GoogleTest finds this by the argument's type and uses it in failure messages; without it the
// case would be printed as raw bytes.
void PrintTo(const PanelWidget& c, std::ostream* out)
{
    *out << c.file << " without " << c.widget;
}

// Turns the table of panels into one case per widget: 6 for the options, 1 each for credits and
// replays, 5 for the play panel and 14 for the controls, 27 in all. A new widget needs only its
// name in the right row.
std::vector<PanelWidget> panelWidgets()
{
    struct Panel
    {
        const char* file;
        const char* opener;
        MenuPanel panel;
        std::vector<const char*> widgets;
    };
    const Panel panels[] = {
        {"Options.txt", "optionsButton", Birdivane::Options,
         {"returnButton", "resetButton", "Slider1", "Slider2", "Slider3", "Slider4"}},
        {"Credits.txt", "creditsButton", Birdivane::Credits, {"returnButton2"}},
        {"Replays.txt", "replaysButton", Birdivane::Replays, {"returnButton3"}},
        {"PlayerSelect.txt", "startButton", Birdivane::PlayerSelect,
         {"button1", "button2", "button3", "button4", "returnButtonPS"}},
        {"Controls.txt", "controlsButton", Birdivane::Controls,
         {"pl1UP", "pl1LEFT", "pl1RIGHT", "pl2UP", "pl2LEFT", "pl2RIGHT", "pl3UP", "pl3LEFT", "pl3RIGHT", "pl4UP",
          "pl4LEFT", "pl4RIGHT", "reset", "return"}},
    };
    std::vector<PanelWidget> cases;
    for (const Panel& panel : panels)
        for (const char* widget : panel.widgets)
            cases.push_back({panel.file, widget, panel.opener, panel.panel});
    return cases;
}

class PanelWithoutAWidget : public ::testing::TestWithParam<PanelWidget>
{
};

} // namespace

// The log is checked before the first click, so the missing widget must be reported while the game
// starts and not when its panel opens. Escape has to work even where the renamed widget is the
// panel's own way back.
TEST_P(PanelWithoutAWidget, IsNamedStillOpensAndEscapeLeadsBack)
{
    const PanelWidget& c = GetParam();
    Sandbox sandbox;
    sandbox.write("GUIs/" + c.file, withoutWidget(c.file, c.widget));
    ErrorCapture log;
    ScreenDriver driver;
    // The message is matched in two pieces, the file with "no" and then the quoted name, which
    // leaves the word for the kind of widget free.
    EXPECT_NE(log.text().find(c.file + ": no "), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("\"" + c.widget + "\""), std::string::npos) << log.text();

    driver.click(c.opener);
    ASSERT_EQ(menu()->getActivePanel(), c.panel);
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::MainMenu);
    EXPECT_TRUE(driver.isOnScreen("startButton"));
    EXPECT_TRUE(driver.isCurrent("MenuState"));
}

INSTANTIATE_TEST_SUITE_P(NoDeadEnd, PanelWithoutAWidget, ::testing::ValuesIn(panelWidgets()),
                         [](const ::testing::TestParamInfo<PanelWidget>& info) {
                             // The file is part of the name to keep cases apart, and its dot is
                             // not allowed in a GoogleTest name, so the whole goes through
                             // caseName.
                             return caseName(info.param.file + "_" + info.param.widget);
                         });

// The first Escape ends only the wait and the second leaves the panel. Escape itself must not
// become the key: the second player, index 1, keeps T.
TEST(NoDeadEnd, EscapeWhileAControlWaitsForItsKeyCancelsTheRebindThenLeaves)
{
    ScreenDriver driver;
    driver.click("controlsButton");
    driver.click("pl2UP");
    ASSERT_TRUE(menu()->isWaitingForKey());
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::Controls);
    EXPECT_FALSE(menu()->isWaitingForKey());
    EXPECT_EQ(Quarnel::InputManager::getInstance().getBoundKey("shoot", 1), sf::Keyboard::T);
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::MainMenu);
}

TEST(NoDeadEnd, EscapeOnTheMainMenuItselfDoesNothing)
{
    ScreenDriver driver;
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    // The window is checked as well, since Escape must not close the game.
    EXPECT_TRUE(Quarnel::Game::getInstance().window.isOpen());
    EXPECT_TRUE(driver.isOnScreen("startButton"));
}

// ---- The main menu -----------------------------------------------------------------

namespace
{

struct BrokenScreenFile
{
    std::string what;
    // A function and not a finished text, so the damage is done inside the running test, on that
    // test's own sandbox.
    std::function<void(Sandbox&)> breakIt;
    // In the reason the screen shows; empty when the screen keeps its own file.
    std::string reason;
};

// Prints only the description, as the function held in the case has no readable form.
void PrintTo(const BrokenScreenFile& c, std::ostream* out)
{
    *out << c.what;
}

// Plays a match and lets it end, as the real game reaches the victory screen.
void reachVictory(ScreenDriver& driver)
{
    driver.click("startButton");
    driver.click("button1");
    // A failure here leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    // The state is switched straight after the start instead of playing to the end, and the frame
    // after it lets the new screen come up.
    Quarnel::GameStateManager::getInstance().setState("VictoryState");
    driver.frame();
}

// The lambda keeps copies of both names, because it is called long after this function has
// returned. The file is read and renamed only at that call.
std::function<void(Sandbox&)> renaming(const std::string& file, const std::string& widget)
{
    return [file, widget](Sandbox& sandbox) { sandbox.write("GUIs/" + file, withoutWidget(file, widget)); };
}

class BrokenMainMenu : public ::testing::TestWithParam<BrokenScreenFile>
{
};

class BrokenVictoryFile : public ::testing::TestWithParam<BrokenScreenFile>
{
};

// Starts a tour of three courses from the play panel and lets its first course end on the
// standings card.
void reachTourCard(ScreenDriver& driver)
{
    Birdivane::MatchOptions options;
    // The options are set before the play panel starts the match, so that the match starts as the
    // first of three courses. Setting them on each call also lets one test go through several
    // tours.
    options.tourCourses = 3;
    Birdivane::NextMatch::getInstance().setOptions(options);
    driver.click("startButton");
    driver.click("button1");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    // The course is not played, so a result for one player is recorded by hand before the
    // standings card is shown.
    Birdivane::NextMatch::getInstance().getTour().record({{0, "Player 1", 12.f}});
    Quarnel::GameStateManager::getInstance().setState("TourCardState");
    driver.frame();
}

class BrokenTourCardFile : public ::testing::TestWithParam<BrokenScreenFile>
{
protected:
    // The tour would otherwise stay in the shared NextMatch and turn later matches into courses.
    // TearDown runs even when an ASSERT has ended the test early.
    void TearDown() override { Birdivane::NextMatch::getInstance().setOptions(Birdivane::MatchOptions()); }
};

} // namespace

// Covers both outcomes: with an empty reason the menu keeps its own file and shows no notice,
// otherwise the notice names the file and the reason. Either way the start and exit buttons must
// be there and work.
TEST_P(BrokenMainMenu, StillPlaysAndExitsWithTheReasonShown)
{
    const BrokenScreenFile& c = GetParam();
    Sandbox sandbox;
    c.breakIt(sandbox);
    ErrorCapture log;
    ScreenDriver driver;

    if (c.reason.empty())
        EXPECT_EQ(menu()->getNotice(), "");
    else
    {
        EXPECT_NE(menu()->getNotice().find("MainMenu.txt"), std::string::npos) << menu()->getNotice();
        EXPECT_NE(menu()->getNotice().find(c.reason), std::string::npos) << menu()->getNotice();
        // The whole notice must also be in the log, so the player and the log are told the same
        // thing.
        EXPECT_NE(log.text().find(menu()->getNotice()), std::string::npos) << log.text();
        driver.screenshot("built-in-menu-" + caseName(c.what) + ".png");
    }

    ASSERT_TRUE(driver.isOnScreen("startButton"));
    ASSERT_TRUE(driver.isOnScreen("exitButton"));
    driver.click("startButton");
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::PlayerSelect);
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::MainMenu);
    // The notice stays while the main menu shows.
    EXPECT_EQ(menu()->getNotice().empty(), c.reason.empty());
    // Comes last because it closes the window.
    driver.click("exitButton");
    EXPECT_FALSE(Quarnel::Game::getInstance().window.isOpen());
}

// Only the start and exit buttons are needed to play and to quit, so renaming one of them brings a
// reason. The options, controls and credits buttons can be missing and the file is still used,
// hence their empty reasons.
INSTANTIATE_TEST_SUITE_P(
    NoDeadEnd, BrokenMainMenu,
    ::testing::Values(
        BrokenScreenFile{"no start button", renaming("MainMenu.txt", "startButton"), "no button named \"startButton\""},
        BrokenScreenFile{"no exit button", renaming("MainMenu.txt", "exitButton"), "no button named \"exitButton\""},
        BrokenScreenFile{"no options button", renaming("MainMenu.txt", "optionsButton"), ""},
        BrokenScreenFile{"no controls button", renaming("MainMenu.txt", "controlsButton"), ""},
        BrokenScreenFile{"no credits button", renaming("MainMenu.txt", "creditsButton"), ""},
        BrokenScreenFile{"malformed file", [](Sandbox& s) { s.write("GUIs/MainMenu.txt", malformed); },
                         "MainMenu.txt:2"},
        BrokenScreenFile{"missing file", [](Sandbox& s) { s.remove("GUIs/MainMenu.txt"); }, "MainMenu.txt"}),
    [](const ::testing::TestParamInfo<BrokenScreenFile>& info) { return caseName(info.param.what); });

// ---- The victory screen ------------------------------------------------------------

TEST_P(BrokenVictoryFile, StillLeadsToARematchAndToTheMenu)
{
    // The victory screen is reached three times, because each way out ends the visit: the menu
    // button, Escape and the rematch button. The notice and the log are checked on the first visit
    // only.
    const BrokenScreenFile& c = GetParam();
    Sandbox sandbox;
    c.breakIt(sandbox);
    ErrorCapture log;
    ScreenDriver driver;

    reachVictory(driver);
    EXPECT_NE(victory()->getNotice().find(c.reason), std::string::npos) << victory()->getNotice();
    EXPECT_NE(log.text().find(victory()->getNotice()), std::string::npos) << log.text();
    driver.screenshot("built-in-victory-" + caseName(c.what) + ".png");
    driver.click("menuButton");
    EXPECT_TRUE(driver.isCurrent("MenuState"));

    reachVictory(driver);
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_TRUE(driver.isCurrent("MenuState"));

    reachVictory(driver);
    driver.click("rematchButton");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

// A rematch and the way to the menu are the two buttons this screen must have; each rename has to
// be named in full in the notice.
INSTANTIATE_TEST_SUITE_P(
    NoDeadEnd, BrokenVictoryFile,
    ::testing::Values(
        BrokenScreenFile{"no rematch button", renaming("Victory.txt", "rematchButton"),
                         "Victory.txt: no button named \"rematchButton\""},
        BrokenScreenFile{"no menu button", renaming("Victory.txt", "menuButton"),
                         "Victory.txt: no button named \"menuButton\""},
        BrokenScreenFile{"malformed file", [](Sandbox& s) { s.write("GUIs/Victory.txt", malformed); },
                         "Victory.txt:2"},
        BrokenScreenFile{"missing file", [](Sandbox& s) { s.remove("GUIs/Victory.txt"); }, "Victory.txt"}),
    [](const ::testing::TestParamInfo<BrokenScreenFile>& info) { return caseName(info.param.what); });

// ---- The standings card between a tour's courses ------------------------------------

TEST_P(BrokenTourCardFile, StillLeadsToTheNextCourseAndOutOfTheTour)
{
    // Three tours are started, one for each way on from the card: the next course, Escape and the
    // leave button.
    const BrokenScreenFile& c = GetParam();
    Sandbox sandbox;
    c.breakIt(sandbox);
    ErrorCapture log;
    ScreenDriver driver;

    reachTourCard(driver);
    auto card = screen<Birdivane::TourCardState>("TourCardState");
    EXPECT_NE(card->getNotice().find(c.reason), std::string::npos) << card->getNotice();
    EXPECT_NE(log.text().find(card->getNotice()), std::string::npos) << log.text();
    driver.click("nextCourseButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    // One result was recorded, so the button must lead to course 2, not start the tour again.
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getTour().courseNumber(), 2);
    // Escape during the second course leads to the menu, from where the next tour can be started.
    driver.tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("MenuState"));

    reachTourCard(driver);
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_TRUE(driver.isCurrent("MenuState"));

    reachTourCard(driver);
    driver.click("leaveTourButton");
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    // Reaching the menu is not enough here: the tour has to be over, or the next match would go on
    // with it.
    EXPECT_FALSE(Birdivane::NextMatch::getInstance().getTour().isOn());
}

INSTANTIATE_TEST_SUITE_P(
    NoDeadEnd, BrokenTourCardFile,
    ::testing::Values(BrokenScreenFile{"no next course button", renaming("TourCard.txt", "nextCourseButton"),
                                       "TourCard.txt: no button named \"nextCourseButton\""},
                      BrokenScreenFile{"malformed file", [](Sandbox& s) { s.write("GUIs/TourCard.txt", malformed); },
                                       "TourCard.txt:2"},
                      BrokenScreenFile{"missing file", [](Sandbox& s) { s.remove("GUIs/TourCard.txt"); },
                                       "TourCard.txt"}),
    [](const ::testing::TestParamInfo<BrokenScreenFile>& info) { return caseName(info.param.what); });

// Without its widget file the match options panel does not open; the play panel says why
// and still starts a match.
TEST(NoDeadEnd, AMissingMatchOptionsFileKeepsThePlayPanelAndSaysWhy)
{
    // The file is removed before the driver starts the game, yet nothing is expected until the
    // button is clicked: the panel stays shut, the notice names the file, and button2 still starts
    // a match.
    Sandbox sandbox;
    sandbox.remove("GUIs/MatchOptions.txt");
    ErrorCapture log;
    ScreenDriver driver;
    driver.click("startButton");
    driver.click("matchOptionsButton");
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::PlayerSelect);
    EXPECT_NE(menu()->getNotice().find("MatchOptions.txt"), std::string::npos) << menu()->getNotice();
    driver.click("button2");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

TEST(NoDeadEnd, EscapeLeavesAnIntactVictoryScreenForTheMenu)
{
    ScreenDriver driver;
    reachVictory(driver);
    // The counterpart to the broken cases: with the real file in place no notice may show, so a
    // notice is a sign that the built-in buttons are in use.
    EXPECT_EQ(victory()->getNotice(), "");
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::MainMenu);
}
