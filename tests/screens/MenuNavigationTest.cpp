// The menus, the pause panel and the victory screen worked without a mouse, through the
// real screens: with the keyboard alone and with one gamepad alone, the same walks.
#include "MenuHands.hpp"
#include "ScreenDriver.hpp"
#include "ShownMatch.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/menu/MenuState.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/Player.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/Language.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Label.hpp"
#include "gui/Slider.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Device = MenuHands::Device;

// Walks the game's screens by simulated input and checks after each walk which panel or screen
// shows and which widget has the focus. A ScreenDriver is built first, then a MenuHands on top of
// it for one device; perform turns a string of letters into moves on those hands. Results are read
// back through the live game singletons: the game states, the gui, the input manager and the next
// match's options. The MenusWithout tests run once per device, while the MenuNavigation ones need
// a particular device or the mouse. Walks are relative to the present focus, so each depends on
// where the one before it ended.
std::shared_ptr<Birdivane::MenuState> menuScreen()
{
    return std::dynamic_pointer_cast<Birdivane::MenuState>(
        Quarnel::GameStateManager::getInstance().getState("MenuState"));
}

// The cast gives null if the state under that name is of another type, and callers use the result
// unchecked. They call this just after asserting that GameplayState is current, and fetch it again
// after a rematch instead of keeping the old pointer.
std::shared_ptr<Birdivane::GameplayState> gameplayScreen()
{
    return std::dynamic_pointer_cast<Birdivane::GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));
}

// Moves written as letters: U, D, L, R for the directions, P to press, B to go back.
void perform(MenuHands& hands, const std::string& moves)
{
    // The letters run in order, one whole move each: "DDP" is down, down, press. An unknown letter
    // ends the walk there, because FAIL returns from this function; the calling test goes on, so
    // its next focus check is likely to fail as well.
    for (char move : moves)
    {
        switch (move)
        {
        case 'U': hands.up(); break;
        case 'D': hands.down(); break;
        case 'L': hands.left(); break;
        case 'R': hands.right(); break;
        case 'P': hands.press(); break;
        case 'B': hands.back(); break;
        default: FAIL() << "no move '" << move << "'";
        }
    }
}

// GoogleTest adds this to the test's name in place of an index, so a failure tells at once which
// device it happened with. Names must be unique and hold only letters, digits or underscores.
std::string deviceName(const ::testing::TestParamInfo<Device>& info)
{
    return info.param == Device::Keys ? "Keys" : "Pad";
}

// Holds no driver or hands of its own: each test builds them, which lets some call
// ScreenDriver::playShortMatches before the driver exists.
class MenusWithout : public ::testing::TestWithParam<Device>
{
};

// Each panel of the main menu: the moves that open it from the main menu's first
// button, the widget focused when it opens, and the moves from there to its own Back
// button.
struct PanelWalk
{
    // Used twice: as the trace label of a failing row, and as the button that must have the focus
    // again once the panel is left.
    const char* opener;
    Birdivane::MenuPanel panel;
    // Counted from startButton, so the loop has to bring the focus back there before the next row.
    const char* toOpen;
    const char* firstFocus;
    // Empty where the panel opens with its way back already focused, as the credits do; firstFocus
    // and backButton then name the same widget.
    const char* toBack;
    const char* backButton;
};

// The rows go down the main menu in order, so the number of D moves before the P is the button's
// place: none for startButton, two for controlsButton, five for howToPlayButton. A button added or
// moved in the menu shifts the walks of those below it.
const PanelWalk panelWalks[] = {
    {"startButton", Birdivane::PlayerSelect, "P", "button1", "DDDD", "returnButtonPS"},
    {"optionsButton", Birdivane::Options, "DP", "Slider1", "DDDDDDDDR", "returnButton"},
    {"controlsButton", Birdivane::Controls, "DDP", "pl1UP", "DDDDDDDDR", "return"},
    // No match has been played here, so the replays panel holds only its way back.
    {"replaysButton", Birdivane::Replays, "DDDP", "returnButton3", "", "returnButton3"},
    {"creditsButton", Birdivane::Credits, "DDDDP", "returnButton2", "", "returnButton2"},
    {"howToPlayButton", Birdivane::HowToPlay, "DDDDDP", "howToPlayBack", "", "howToPlayBack"},
};

// Opens each panel twice, once to leave it by going back and once to leave it by its own button,
// and expects both ways to end on the opener.
TEST_P(MenusWithout, EveryPanelOpensOnItsFirstWidgetAndIsLeftByGoingBackOrByItsBackButton)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    auto menu = menuScreen();
    EXPECT_EQ(MenuHands::focused(), "startButton") << "the main menu opens on its first button";

    // Going back from the main menu goes nowhere.
    hands.back();
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_EQ(menu->getActivePanel(), Birdivane::MainMenu);
    EXPECT_TRUE(Quarnel::Game::getInstance().window.isOpen());
    EXPECT_EQ(MenuHands::focused(), "startButton");

    // The panel checks are ASSERTs because the later moves make sense only in the right panel; the
    // focus checks are EXPECTs, so one wrong widget does not hide the rest of the walk.
    for (const PanelWalk& walk : panelWalks)
    {
        SCOPED_TRACE(walk.opener);
        perform(hands, walk.toOpen);
        ASSERT_EQ(menu->getActivePanel(), walk.panel);
        EXPECT_EQ(MenuHands::focused(), walk.firstFocus);
        hands.back();
        ASSERT_EQ(menu->getActivePanel(), Birdivane::MainMenu);
        EXPECT_EQ(MenuHands::focused(), walk.opener) << "the main menu comes back on the button that opened the panel";

        // Going back left the focus on the opener, so a single press opens the panel again without
        // repeating toOpen.
        hands.press();
        ASSERT_EQ(menu->getActivePanel(), walk.panel);
        perform(hands, walk.toBack);
        EXPECT_EQ(MenuHands::focused(), walk.backButton);
        hands.press();
        EXPECT_EQ(menu->getActivePanel(), Birdivane::MainMenu);
        EXPECT_EQ(MenuHands::focused(), walk.opener);
        // Six moves up are enough from every opener, the lowest being five below startButton. The
        // surplus ones rely on the focus stopping at the first button: if it wrapped round, the
        // next row would start from the wrong place.
        perform(hands, "UUUUUU");
    }

    // Leaving a panel opened from the play panel (the match options) comes back to the
    // button that opened it, not to the play panel's first widget.
    perform(hands, "PDDDDR");
    // P opens the play panel on button1, four moves down reach returnButtonPS and one to the right
    // reaches matchOptionsButton.
    ASSERT_EQ(MenuHands::focused(), "matchOptionsButton");
    hands.press();
    ASSERT_EQ(menu->getActivePanel(), Birdivane::MatchRules);
    hands.back();
    ASSERT_EQ(menu->getActivePanel(), Birdivane::PlayerSelect);
    EXPECT_EQ(MenuHands::focused(), "matchOptionsButton");
}

// From button1 one move right and a press start the two-player match. The pause panel is then left
// by its last button, which must end on the main menu with its first button focused, as after a
// fresh start.
TEST_P(MenusWithout, ATwoPlayerMatchIsStartedPausedAndLeftForTheMenu)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    perform(hands, "P");
    EXPECT_EQ(MenuHands::focused(), "button1");
    perform(hands, "RP");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = gameplayScreen();
    EXPECT_EQ(gameplay->getPlayers().size(), 2u);
    // A new match is not running at once, so time is stepped in thirtieths of a second until it
    // is. Pausing is tested from the running phase.
    while (!gameplay->getPhases().isRunning())
        driver.stepUndrawn(1.f / 30.f);

    // P, or the pad's start button, pauses; the panel opens on Resume.
    if (GetParam() == Device::Keys)
        driver.tapKeyBetweenFrames(sf::Keyboard::P);
    else
    {
        // This press is set on the pad itself, since MenuHands has moves for directions, press and
        // back but none used here for start. padMove then plays the changed pad state through the
        // driver.
        hands.pad().buttons[7] = true;
        hands.padMove();
    }
    ASSERT_TRUE(gameplay->getPhases().isPaused());
    EXPECT_EQ(MenuHands::focused(), "resumeButton");
    // Two moves down from resumeButton, the first widget, reach leaveButton, so one other widget
    // lies between them.
    perform(hands, "DD");
    EXPECT_EQ(MenuHands::focused(), "leaveButton");
    hands.press();
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_EQ(menuScreen()->getActivePanel(), Birdivane::MainMenu);
    EXPECT_EQ(MenuHands::focused(), "startButton");
}

// Guards the border between menu and play: with no panel up, the same press that works a button
// must do nothing, and once paused it must work Resume.
TEST_P(MenusWithout, ThePausePanelResumesByItsButtonAndTheArrowsAreThePlayersInPlay)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    // P opens the play panel on button1, three moves right reach button4, and the last P starts
    // the match; the four players below confirm the count.
    perform(hands, "PRRRP");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = gameplayScreen();
    ASSERT_EQ(gameplay->getPlayers().size(), 4u);
    while (!gameplay->getPhases().isRunning())
        driver.stepUndrawn(1.f / 30.f);

    // In play nothing is focused, and Enter or pad button 0 presses nothing.
    EXPECT_EQ(MenuHands::focused(), "");
    hands.press();
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_FALSE(gameplay->getPhases().isPaused());

    // The P key pauses in both runs, the pad's included, because only the resuming is under test
    // here. The press that follows comes from the device being tested.
    driver.tapKeyBetweenFrames(sf::Keyboard::P);
    ASSERT_TRUE(gameplay->getPhases().isPaused());
    hands.press();
    EXPECT_FALSE(gameplay->getPhases().isPaused()) << "Resume pressed";
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

// Goes through the victory screen three times: after a match, after its rematch and after watching
// that one again. Each visit has to open on rematchButton, since the walks "RP" and "RRRP" are
// counted from there.
TEST_P(MenusWithout, TheVictoryScreenMovesBetweenItsButtonsAndPressesThem)
{
    // Comes before the driver is built, and the order is the same wherever it is used. The 200
    // seconds played below then have to outlast the match.
    ScreenDriver::playShortMatches();
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    perform(hands, "PRP");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    EXPECT_EQ(MenuHands::focused(), "rematchButton");
    perform(hands, "R");
    EXPECT_EQ(MenuHands::focused(), "watchButton");
    perform(hands, "R");
    EXPECT_EQ(MenuHands::focused(), "keepButton");
    perform(hands, "R");
    EXPECT_EQ(MenuHands::focused(), "menuButton");
    // The row is rematch, watch, keep, menu. R at menuButton must stay put, then three moves left
    // pass keep and watch to reach rematch. If the focus wrapped round, the R would land on
    // rematch and the three moves left would end on watchButton instead, so this walk tells the
    // two apart.
    perform(hands, "RLLL");
    EXPECT_EQ(MenuHands::focused(), "rematchButton") << "the focus stops at the last button, and comes back";
    hands.press();
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << "a rematch";
    EXPECT_EQ(gameplayScreen()->getPlayers().size(), 2u);

    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    perform(hands, "RP");
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << "the match watched again";
    // The watched match also runs in GameplayState, so the state's name alone cannot tell it from
    // a rematch.
    EXPECT_TRUE(isWatching());
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    // Watching ends on the victory screen too, and three moves right from its first button reach
    // menuButton.
    perform(hands, "RRRP");
    EXPECT_TRUE(driver.isCurrent("MenuState"));
}

TEST_P(MenusWithout, GoingBackLeavesTheVictoryScreenForTheMenu)
{
    ScreenDriver::playShortMatches();
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    // The first P opens the play panel on button1 and the second starts the match from it.
    perform(hands, "PP");
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    hands.back();
    EXPECT_TRUE(driver.isCurrent("MenuState"));
}

// The match options from the play panel: each press steps one option once, going back
// returns to the play panel (whose seat shows its handicap), and the match played next
// follows the choices.
TEST_P(MenusWithout, MatchOptionsAreChosenFromThePlayPanelAndTheNextMatchFollowsThem)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    auto menu = menuScreen();
    Birdivane::NextMatch& next = Birdivane::NextMatch::getInstance();
    // The options live in a singleton that outlasts a single test, so the walk starts from the
    // defaults; the counts of presses below hold only from those values.
    next.setOptions(Birdivane::MatchOptions());
    perform(hands, "PDDDD");
    EXPECT_EQ(MenuHands::focused(), "returnButtonPS");
    perform(hands, "R");
    EXPECT_EQ(MenuHands::focused(), "matchOptionsButton");
    perform(hands, "P");
    ASSERT_EQ(menu->getActivePanel(), Birdivane::MatchRules);
    EXPECT_EQ(MenuHands::focused(), "lengthButton");

    perform(hands, "PP");
    EXPECT_EQ(next.getOptions().lengthSeconds, 60) << "150, then 300, then round to 60";
    // One move right reaches ballsButton. Collisions are on by default, so a single press turns
    // them off; a press counted twice would leave them on.
    perform(hands, "RP");
    EXPECT_EQ(MenuHands::focused(), "ballsButton");
    EXPECT_FALSE(next.getOptions().ballsCollide);
    perform(hands, "DDP");
    EXPECT_EQ(MenuHands::focused(), "hazardsButton");
    EXPECT_EQ(next.getOptions().hazardSpeed, Birdivane::HazardSpeed::Calm);
    perform(hands, "D");
    // Which seat's button lies below hazardsButton depends on the layout, so its name is read and
    // not assumed. The prefix check comes first because the seat number is taken from the
    // character right after "power".
    const std::string powerButton = MenuHands::focused();
    ASSERT_EQ(powerButton.rfind("power", 0), 0u) << powerButton;
    // The name counts seats from one and the options from zero: "power1" has '1' at index 5,
    // giving seat 0.
    const int seat = powerButton[5] - '1';
    perform(hands, "PPPP");
    EXPECT_EQ(next.getOptions().powerPercent[static_cast<std::size_t>(seat)], 90) << "100, 110, 120, 80, 90";

    hands.back();
    ASSERT_EQ(menu->getActivePanel(), Birdivane::PlayerSelect) << "back to the play panel";
    // Widget names count from one again, so seat 0 is shown by "seat1".
    auto seatButton = Quarnel::Game::getInstance().gui.get<bgui::Button>("seat" + std::to_string(seat + 1));
    ASSERT_TRUE(seatButton);
    EXPECT_NE(seatButton->getText().toAnsiString().find("90 %"), std::string::npos)
        << seatButton->getText().toAnsiString();

    perform(hands, "RRRP");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = gameplayScreen();
    ASSERT_EQ(gameplay->getPlayers().size(), 4u);
    // The timer still holds the whole chosen length here, as the match has only just been started.
    EXPECT_EQ(gameplay->getTimer()->getRemainingTime(), 60);
    // The handicap reaches the player as a factor: 90 percent gives 0.9.
    EXPECT_FLOAT_EQ(gameplay->getPlayers()[static_cast<std::size_t>(seat)]->movement->getShotScale(), 0.9f);
    // Puts the defaults back, so that a 60-second match with a handicap does not carry over to
    // whatever runs next in this process.
    next.setOptions(Birdivane::MatchOptions());
}

TEST_P(MenusWithout, AVolumeSliderMovesByAStepAndTheLevelFollowsAtOnce)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    perform(hands, "DP");
    auto master = Quarnel::Game::getInstance().gui.get<bgui::Slider>("Slider1");
    ASSERT_TRUE(master);
    // The level is read and not assumed, so the test holds for whatever volume the game starts
    // with, as long as there is room for a step of 5 both ways.
    const float start = master->getValue();
    perform(hands, "R");
    EXPECT_FLOAT_EQ(master->getValue(), start + 5.f);
    EXPECT_FLOAT_EQ(sounds.getMasterVolume(), start + 5.f);
    // Two steps down from start + 5 end at start - 5: from 50 that would be 55 and then 45. The
    // slider and the sound manager are both checked on the way up, so a knob that moves without
    // changing the sound fails.
    perform(hands, "LL");
    EXPECT_FLOAT_EQ(sounds.getMasterVolume(), start - 5.f);
    EXPECT_EQ(MenuHands::focused(), "Slider1") << "left and right belong to the slider";
    perform(hands, "D");
    EXPECT_EQ(MenuHands::focused(), "Slider2");
}

// The reading aids' switches sit under the screen switches and answer keys and pads like
// every other button: one press, one step.
TEST_P(MenusWithout, TheReadingAidSwitchesAnswerKeysAndPads)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    // A reference to the settings in use, so each press shows through it without fetching them
    // again.
    Birdivane::ReadingAids& aids = Birdivane::ReadingAids::current();
    perform(hands, "DP");
    // Down from the last slider lands on the switch under its middle, the right-hand one.
    perform(hands, "DDDDDL");
    // The fifth move down ends on the right-hand switch of the row and L goes to its left
    // neighbour. Callouts start switched on, so the first press must turn them off and the last
    // one, after coming back from textSizeButton, on again.
    ASSERT_EQ(MenuHands::focused(), "calloutsButton");
    hands.press();
    EXPECT_FALSE(aids.callouts);
    perform(hands, "R");
    ASSERT_EQ(MenuHands::focused(), "textSizeButton");
    hands.press();
    EXPECT_EQ(aids.textSize, Birdivane::TextSize::Large);
    hands.press();
    EXPECT_EQ(aids.textSize, Birdivane::TextSize::Larger);
    perform(hands, "L");
    hands.press();
    EXPECT_TRUE(aids.callouts);
}

// The language button sits under the reading aids and steps through Automatic, English,
// Deutsch and Español with keys and pads; the menu is built again at once in the language
// chosen, and stays on the options panel.
TEST_P(MenusWithout, TheLanguageButtonStepsAndTheMenuFollowsAtOnce)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    auto menu = menuScreen();
    // The choice is set outright because the two presses are counted from Automatic: one gives
    // English, the second German.
    Birdivane::Language::choose(Birdivane::LanguageChoice::Automatic);
    perform(hands, "DP");
    perform(hands, "DDDDDD");
    ASSERT_EQ(MenuHands::focused(), "languageButton");
    hands.press();
    EXPECT_EQ(Birdivane::Language::chosen(), Birdivane::LanguageChoice::English);
    hands.press();
    EXPECT_EQ(Birdivane::Language::chosen(), Birdivane::LanguageChoice::German);
    // One step lets the menu rebuild itself. The widgets below are looked up only after it, since
    // a pointer taken earlier could belong to the menu as it was before.
    driver.step(1.f / 30.f);
    EXPECT_EQ(menu->getActivePanel(), Birdivane::Options);
    auto title = Quarnel::Game::getInstance().gui.get<bgui::Label>("optionsTitle");
    ASSERT_TRUE(title);
    // Texts are compared as UTF-8 because the expected words include letters outside ASCII, such
    // as the ü in "Zurück", which a conversion by locale might not keep.
    EXPECT_EQ(Birdivane::utf8Of(title->getText()), "Optionen");
    auto language = Quarnel::Game::getInstance().gui.get<bgui::Button>("languageButton");
    ASSERT_TRUE(language);
    EXPECT_EQ(Birdivane::utf8Of(language->getText()), "Sprache: Deutsch");
    auto back = Quarnel::Game::getInstance().gui.get<bgui::Button>("returnButton");
    ASSERT_TRUE(back);
    EXPECT_EQ(Birdivane::utf8Of(back->getText()), "Zurück");
    hands.back();
    EXPECT_EQ(menu->getActivePanel(), Birdivane::MainMenu);
    // The main menu's own button must be translated too, though the language was changed while the
    // options panel showed.
    auto play = Quarnel::Game::getInstance().gui.get<bgui::Button>("startButton");
    ASSERT_TRUE(play);
    EXPECT_EQ(Birdivane::utf8Of(play->getText()), "Spielen");
}

// Runs each MenusWithout test with both devices, including the one defined further down:
// GoogleTest pairs tests and values when the program starts, not in source order.
INSTANTIATE_TEST_SUITE_P(Devices, MenusWithout, ::testing::Values(Device::Keys, Device::Pad), deviceName);

// Down, Enter and Left normally move the focus or press a button. While a control waits they must
// be bound to it and do nothing else, or a player could not choose them as keys.
TEST(MenuNavigation, AControlWaitingForItsKeyTakesTheArrowsAndEnterAsThatKey)
{
    ScreenDriver driver;
    MenuHands hands(driver, Device::Keys);
    auto menu = menuScreen();
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    perform(hands, "DDP");
    ASSERT_EQ(menu->getActivePanel(), Birdivane::Controls);
    ASSERT_EQ(MenuHands::focused(), "pl1UP");

    const int keys[] = {sf::Keyboard::Down, sf::Keyboard::Enter, sf::Keyboard::Left};
    for (const int key : keys)
    {
        SCOPED_TRACE(menu->getKeyName(key));
        // Enter starts the wait on each round, including the one after Enter itself has been
        // bound, so the menu's own keys do not depend on the game's bindings.
        hands.press();
        ASSERT_TRUE(menu->isWaitingForKey());
        driver.tapKeyBetweenFrames(key);
        // Index 0 is the first player, so the pl1UP cap stands for that player's "shoot" key.
        EXPECT_EQ(input.getBoundKey("shoot", 0), key);
        EXPECT_FALSE(menu->isWaitingForKey()) << "the key's let-go pressed nothing";
        EXPECT_EQ(MenuHands::focused(), "pl1UP") << "the key moved nothing";
    }
    // One more frame catches a press that would arrive late and start a new wait.
    driver.frame();
    EXPECT_FALSE(menu->isWaitingForKey());
}

// Going back from a control waiting for its key, by Escape or the pad's back button, only
// ends the wait: the cap shows its key again and the panel stays; going back once more
// leaves it. A pad's d-pad and button 0 are not keys.
TEST_P(MenusWithout, GoingBackFromAWaitingControlEndsTheWaitAndStaysInThePanel)
{
    ScreenDriver driver;
    MenuHands hands(driver, GetParam());
    auto menu = menuScreen();
    perform(hands, "DDP");
    ASSERT_EQ(menu->getActivePanel(), Birdivane::Controls);
    const auto cap = Quarnel::Game::getInstance().gui.get<bgui::Button>("pl1UP");
    ASSERT_TRUE(cap);
    // The label and the key are both kept from before the wait: a cancelled rebind has to restore
    // what the cap shows and leave the binding as it was.
    const std::string label = Birdivane::utf8Of(cap->getText());
    const int bound = Quarnel::InputManager::getInstance().getBoundKey("shoot", 0);
    hands.press();
    ASSERT_TRUE(menu->isWaitingForKey());
    if (GetParam() == Device::Pad)
    {
        // Down would move the focus and button 0 would press the cap again if the menu took them.
        // The wait must go on, and the focus check after this block shows that the move was not
        // taken either.
        perform(hands, "DP");
        EXPECT_TRUE(menu->isWaitingForKey()) << "the d-pad and button 0 are not keys";
    }
    EXPECT_EQ(MenuHands::focused(), "pl1UP");
    hands.back();
    EXPECT_EQ(menu->getActivePanel(), Birdivane::Controls);
    EXPECT_FALSE(menu->isWaitingForKey());
    EXPECT_EQ(Birdivane::utf8Of(cap->getText()), label);
    EXPECT_EQ(Quarnel::InputManager::getInstance().getBoundKey("shoot", 0), bound);
    hands.back();
    EXPECT_EQ(menu->getActivePanel(), Birdivane::MainMenu);
}

// The last rebind's message is gone when the panel opens again: the first hint is back.
TEST(MenuNavigation, TheControlsHintStartsAfreshEachTimeThePanelOpens)
{
    ScreenDriver driver;
    MenuHands hands(driver, Device::Keys);
    auto menu = menuScreen();
    const auto hint = [] {
        const auto label = Quarnel::Game::getInstance().gui.get<bgui::Label>("controlsHint");
        return label ? Birdivane::utf8Of(label->getText()) : std::string("(no hint)");
    };
    perform(hands, "DDP");
    ASSERT_EQ(menu->getActivePanel(), Birdivane::Controls);
    const std::string opening = hint();
    hands.press();
    ASSERT_TRUE(menu->isWaitingForKey());
    driver.tapKeyBetweenFrames(sf::Keyboard::Numpad5);
    ASSERT_NE(hint(), opening) << "the rebind is told";
    hands.back();
    ASSERT_EQ(menu->getActivePanel(), Birdivane::MainMenu);
    // The second opening is by mouse, so the fresh hint does not depend on how the panel was
    // opened.
    driver.click("controlsButton");
    ASSERT_EQ(menu->getActivePanel(), Birdivane::Controls);
    EXPECT_EQ(hint(), opening);
}

TEST(MenuNavigation, APadButtonHeldAsTheMatchEndsChoosesNothingOnTheVictoryScreen)
{
    ScreenDriver driver;
    MenuHands hands(driver, Device::Pad);
    perform(hands, "PP");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    // The button goes down during play and is still down when the match ends. It must not count as
    // a press on rematchButton, which has the focus when the victory screen opens.
    hands.pad().buttons[0] = true;
    // This match has its default length, 150 seconds as the option walk above shows, so 200 are
    // enough to reach the end.
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    hands.padMove();
    EXPECT_TRUE(driver.isCurrent("VictoryState"));
}

// Hovering must leave the focus alone, or a resting mouse would fight with keys and pad. A click
// moves it: opening a panel by mouse focuses its first widget, and clicking another control
// focuses that one.
TEST(MenuNavigation, AClickMovesTheFocusAndHoveringDoesNot)
{
    ScreenDriver driver;
    driver.mouseMove(driver.centreOf("creditsButton"));
    driver.frame();
    EXPECT_EQ(MenuHands::focused(), "startButton");
    driver.click("optionsButton");
    driver.click("returnButton");
    driver.click("controlsButton");
    EXPECT_EQ(MenuHands::focused(), "pl1UP");
    driver.click("pl2LEFT");
    EXPECT_EQ(MenuHands::focused(), "pl2LEFT");
}

} // namespace
