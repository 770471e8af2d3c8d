// Whole-game flows through the real screens: menu, player selection, a match, the
// victory screen and back, driven by synthetic clicks and a replaced keyboard.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/menu/MenuState.hpp"
#include "game/match/Player.hpp"
#include "game/victory/VictoryState.hpp"
#include "gui/Button.hpp"
#include "gui/Container.hpp"
#include "gui/Label.hpp"
#include "gui/Slider.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

namespace
{

using Birdivane::GameplayState;
using Birdivane::MenuState;
using Birdivane::VictoryState;

// Unlike buttonLabel, a missing button fails the test here; the empty string merely lets the test
// go on.
std::string buttonText(const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    EXPECT_TRUE(button) << name;
    return button ? button->getText().toAnsiString() : std::string();
}

// Must start from the main menu panel, since the first click opens the player selection that holds
// "button1" to "button4". Whether the match really began is left for the caller to check.
void startMatch(ScreenDriver& driver, int players)
{
    driver.click("startButton");
    driver.click("button" + std::to_string(players));
}

// Long frames run the 150-second clock down quickly, undrawn: the tests look at the
// screens the match leads to, and drawing in software is nearly all of a match's time.
void runClockDown(ScreenDriver& driver)
{
    // 200 seconds leave 50 to spare over the clock for the phases before play starts. That is at
    // most 800 updates of a quarter second, and the loop ends early once the screen changes, so
    // the next screen is not played on.
    driver.playUndrawn(200.f);
}

// Whether a drawable showing the texture of an asset key is on the render layers.
bool listsPicture(const std::string& key)
{
    // Pictures are told apart by the address of their texture, so this works for textures that the
    // asset manager owns and hands out by reference. Being listed on a layer is what counts;
    // whether the picture is visible is not looked at.
    const sf::Texture* texture = &Quarnel::AssetManager::getInstance().getTexture(key);
    Quarnel::RenderManager& layers = Quarnel::RenderManager::getInstance();
    for (std::size_t layer = 0; layer < layers.getLayerCount(); ++layer)
        for (const Quarnel::Component_Drawable* drawable : layers.getLayer(layer))
            if (auto picture = dynamic_cast<const Quarnel::Component_Texture*>(drawable))
                if (picture->getSprite().getTexture() == texture)
                    return true;
    return false;
}

} // namespace

// Follows one driver through menu, match, victory, rematch and menu again, checking at each change
// that the pictures of the screen just left are off the render layers.
TEST(ScreenFlow, AScreensBackgroundIsNotDrawnUnderTheNextScreen)
{
    ScreenDriver driver;
    // Proves that the search finds these pictures while they are listed; otherwise the checks for
    // their absence below could pass without meaning anything.
    ASSERT_TRUE(listsPicture("background") && listsPicture("logo"));
    startMatch(driver, 2);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_FALSE(listsPicture("background")) << "the menu's background under the course";
    EXPECT_FALSE(listsPicture("logo")) << "the menu's logo under the course";

    runClockDown(driver);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    // The same guard for the victory picture, before it is expected to be gone.
    ASSERT_TRUE(listsPicture("victoryBackground"));
    driver.click("rematchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_FALSE(listsPicture("victoryBackground")) << "the victory background under the rematch";

    runClockDown(driver);
    driver.click("menuButton");
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_FALSE(listsPicture("victoryBackground")) << "the victory background under the menu";
    // The count also catches leftovers that are not searched for by key, such as drawables of the
    // match.
    EXPECT_EQ(Quarnel::RenderManager::getInstance().getDrawableCount(), 2u) << "the menu's background and logo only";
}

TEST(ScreenFlow, MenuToPlayerSelectionToATwoPlayerMatch)
{
    ScreenDriver driver;
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    startMatch(driver, 2);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));

    auto gameplay = screen<GameplayState>("GameplayState");
    ASSERT_EQ(gameplay->getPlayers().size(), 2u);
    // All four player objects are registered whatever the number of players; the ones not taking
    // part are switched off instead of being left out. The lookups below depend on that.
    auto& registry = Quarnel::GameObjectManager::getInstance();
    EXPECT_TRUE(registry.getObject("player1")->isActive());
    EXPECT_TRUE(registry.getObject("player2")->isActive());
    EXPECT_FALSE(registry.getObject("player3")->isActive());
    EXPECT_FALSE(registry.getObject("player4")->isActive());
    EXPECT_EQ(Quarnel::SoundManager::getInstance().getMusic("gamePlayMusic").getStatus(), sf::Sound::Playing);
    EXPECT_EQ(Quarnel::SoundManager::getInstance().getMusic("menuMusic").getStatus(), sf::Sound::Stopped);
}

TEST(ScreenFlow, EscapeLeavesTheMatchAndRestartsTheMenuMusic)
{
    ScreenDriver driver;
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    // The menu's music plays a while first, so carrying on where it stopped would show.
    const sf::Clock sinceStart;
    // The music advances in real time on the audio side, not by the fixed 1/60 second frames, so
    // the wait is measured with a real clock. The ten second limit keeps the test from hanging
    // when no sound plays.
    while (sounds.getMusic("menuMusic").getPlayingOffset() < sf::seconds(1.f) &&
           sinceStart.getElapsedTime() < sf::seconds(10.f))
        driver.frame();
    ASSERT_GE(sounds.getMusic("menuMusic").getPlayingOffset(), sf::seconds(1.f)) << "the menu's music does not play";
    startMatch(driver, 3);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    // Started before the tap, so the elapsed time is an upper bound for music that restarts during
    // it. Music carried on from where it stopped would begin at one second or more.
    const sf::Clock sinceEscape;
    driver.tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("MenuState"));

    EXPECT_EQ(sounds.getMusic("gamePlayMusic").getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(sounds.getMusic("menuMusic").getStatus(), sf::Sound::Playing);
    // Started again from its beginning: it has played no longer than the time since Escape
    // (however long this machine's frames took), and a little for the audio's own clock.
    EXPECT_LT(sounds.getMusic("menuMusic").getPlayingOffset(), sinceEscape.getElapsedTime() + sf::seconds(0.1f));
    // The player sees the main menu again, not the player selection the match started from.
    EXPECT_EQ(screen<MenuState>("MenuState")->getActivePanel(), Birdivane::MainMenu);
    EXPECT_TRUE(driver.isOnScreen("startButton"));
    EXPECT_TRUE(Quarnel::Game::getInstance().gui.get("button1")) << "the player selection is built, only hidden";
    EXPECT_FALSE(driver.isOnScreen("button1"));
    // Leaving the match must take its game objects out of the registry too, not just change the
    // screen.
    EXPECT_EQ(Quarnel::GameObjectManager::getInstance().size(), 0u);
}

// P pauses a match and P again resumes it, whichever way the tap comes: as window events
// between two frames, or on the polled keyboard held across a frame.
TEST(ScreenFlow, PTogglesThePauseBothWays)
{
    ScreenDriver driver;
    startMatch(driver, 2);
    auto gameplay = screen<GameplayState>("GameplayState");
    // The test waits for play proper, so the tap lands on a running match and not on the phase
    // before it.
    while (!gameplay->getPhases().isRunning())
        driver.stepUndrawn(1.f / 30.f);

    const std::function<void()> taps[] = {[&] { driver.tapKeyBetweenFrames(sf::Keyboard::P); },
                                          [&] {
                                              // The key stays down over a full frame and the first
                                              // step of tapKey, which holds it again without
                                              // effect since held keys are a set. That long press
                                              // must still count as one toggle: a second one would
                                              // undo the pause before it is checked.
                                              driver.holdKey(sf::Keyboard::P);
                                              driver.frame();
                                              driver.tapKey(sf::Keyboard::P);
                                          }};
    for (std::size_t way = 0; way < std::size(taps); ++way)
    {
        taps[way]();
        EXPECT_TRUE(gameplay->getPhases().isPaused()) << "way " << way;
        EXPECT_TRUE(driver.isOnScreen("resumeButton")) << "way " << way;
        // The second tap resumes, which also leaves the match running for the next way to start
        // from.
        taps[way]();
        EXPECT_FALSE(gameplay->getPhases().isPaused()) << "way " << way;
        EXPECT_FALSE(driver.isOnScreen("resumeButton")) << "way " << way;
    }
}

// The pointer never stands over the field in play: hidden from a match's start, shown on
// the pause panel and for a moment after the mouse moves, and back in the menu.
TEST(ScreenFlow, ThePointerHidesOverAMatchAndShowsOnPauseOnAMoveAndInTheMenu)
{
    ScreenDriver driver;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // The menu comes first, so the hidden pointer later is a change made by the match and not the
    // state from the start.
    EXPECT_TRUE(game.isPointerShown());
    startMatch(driver, 1);
    driver.frame();
    EXPECT_FALSE(game.isPointerShown()) << "on the start card";
    auto gameplay = screen<GameplayState>("GameplayState");
    while (!gameplay->getPhases().isRunning())
        driver.step(1.f / 30.f);
    EXPECT_FALSE(game.isPointerShown()) << "in play";

    // Tapped as window events, with no mouse event sent, so it is the pause itself that brings the
    // pointer back.
    driver.tapKeyBetweenFrames(sf::Keyboard::P);
    EXPECT_TRUE(game.isPointerShown()) << "on the pause panel";
    driver.tapKeyBetweenFrames(sf::Keyboard::P);
    EXPECT_FALSE(game.isPointerShown()) << "resumed";

    driver.mouseMove({900.f, 500.f});
    driver.frame();
    EXPECT_TRUE(game.isPointerShown()) << "just after a move";
    // 150 frames of 1/60 second make 2.5 seconds of game time, however long they really take.
    for (int i = 0; i < 150; ++i)
        driver.frame();
    EXPECT_FALSE(game.isPointerShown()) << "2.5 s after the move";

    driver.tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_TRUE(game.isPointerShown()) << "in the menu";
}

// With one player the winner is certain whatever the score, so the test can let the clock run out
// without setting points.
TEST(ScreenFlow, TimeUpShowsTheWinnersAndARematchKeepsThePlayerCount)
{
    ScreenDriver driver;
    startMatch(driver, 1);
    runClockDown(driver);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    EXPECT_EQ(screen<VictoryState>("VictoryState")->getWinnerText().getString().toAnsiString(), "Player 1");

    // The count of one has to come through the victory screen, as no player selection is clicked
    // on this way.
    driver.click("rematchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(screen<GameplayState>("GameplayState")->getPlayers().size(), 1u);
    // A rematch goes from victory straight to the match, so the menu's music must not have been
    // started in between.
    EXPECT_EQ(Quarnel::SoundManager::getInstance().getMusic("menuMusic").getStatus(), sf::Sound::Stopped);
}

// One row of the table below. The number of scores is also the number of players, so it must be
// from one to four; the expected text lists the winners in player order, one to a line.
struct WinnerCase
{
    const char* what;
    std::vector<float> scores;
    const char* expected;
};

// The test library finds this by the argument's type, so it must stay in the same namespace as
// WinnerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WinnerCase& c, std::ostream* out)
{
    *out << c.what;
}

class Winners : public ::testing::TestWithParam<WinnerCase>
{
};

TEST_P(Winners, AreThePlayersWithTheMostWholePoints)
{
    const WinnerCase& c = GetParam();
    ScreenDriver driver;
    // The match has to exist before scores are set, because its players are made for it. Score i
    // belongs to player i + 1.
    startMatch(driver, static_cast<int>(c.scores.size()));
    auto gameplay = screen<GameplayState>("GameplayState");
    for (std::size_t i = 0; i < c.scores.size(); ++i)
        gameplay->getPlayers()[i]->score->setValue(c.scores[i]);
    // Park the balls so nothing changes the scores while the clock runs down.
    for (const auto& player : gameplay->getPlayers())
        player->gameObject->setActive(false);
    runClockDown(driver);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    EXPECT_EQ(screen<VictoryState>("VictoryState")->getWinnerText().getString().toAnsiString(), c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    ScreenFlow, Winners,
    ::testing::Values(WinnerCase{"tie in whole points", {12.3f, 12.9f, 4.f}, "Player 1\nPlayer 2"},
                      WinnerCase{"nobody scored", {0.f, 0.f, 0.f, 0.f}, "Player 1\nPlayer 2\nPlayer 3\nPlayer 4"},
                      WinnerCase{"below one point counts as nobody", {0.4f, 0.f}, "Player 1\nPlayer 2"},
                      WinnerCase{"fractions do not break a tie", {3.f, 40.5f, 40.f, 39.9f}, "Player 2\nPlayer 3"}),
    [](const ::testing::TestParamInfo<WinnerCase>& info) { return caseName(info.param.what); });

TEST(ScreenFlow, ControlsRebindCapturesTheHighestHeldKey)
{
    ScreenDriver driver;
    driver.click("controlsButton");
    EXPECT_EQ(buttonText("pl1UP"), "W");
    EXPECT_EQ(buttonText("pl4RIGHT"), "Right");

    driver.click("pl2LEFT");
    EXPECT_EQ(buttonText("pl2LEFT"), "press a key");
    // Both keys go down before the frame runs, so one capture sees them together. Space has a
    // higher key code than A, which makes it the one taken although A was held first.
    driver.holdKey(sf::Keyboard::A);
    driver.holdKey(sf::Keyboard::Space);
    driver.frame();
    driver.releaseKey(sf::Keyboard::A);
    driver.releaseKey(sf::Keyboard::Space);
    EXPECT_EQ(buttonText("pl2LEFT"), "Space");
    // Bindings count players from 0 while button names count from 1, so "pl2LEFT" is player index
    // 1.
    EXPECT_EQ(Quarnel::InputManager::getInstance().getBoundKey("turn_left", 1), sf::Keyboard::Space);
    EXPECT_FALSE(screen<MenuState>("MenuState")->isWaitingForKey());

    driver.click("pl3UP");
    driver.holdKey(sf::Keyboard::Numpad0);
    driver.frame();
    driver.releaseKey(sf::Keyboard::Numpad0);
    // The label is broken over two lines, so the expected text holds a newline.
    EXPECT_EQ(buttonText("pl3UP"), "Numpad\n0");
}

TEST(ScreenFlow, ControlsRebindIsCancelledByAnotherButtonOrByReturn)
{
    ScreenDriver driver;
    driver.click("controlsButton");
    driver.click("pl1UP");
    // Clicking a second slot moves the wait there, and the first shows its bound key again. No key
    // was pressed, so its binding is unchanged.
    driver.click("pl3RIGHT");
    EXPECT_EQ(buttonText("pl1UP"), "W");
    EXPECT_EQ(buttonText("pl3RIGHT"), "press a key");

    driver.click("return");
    EXPECT_EQ(buttonText("pl3RIGHT"), "L");
    EXPECT_EQ(Quarnel::InputManager::getInstance().getBoundKey("turn_right", 2), sf::Keyboard::L);
    // The return button both cancels the wait and leaves the panel, unlike Escape, which cancels
    // and stays.
    EXPECT_EQ(screen<MenuState>("MenuState")->getActivePanel(), Birdivane::MainMenu);
    EXPECT_FALSE(screen<MenuState>("MenuState")->isWaitingForKey());
}

namespace
{
// The counterpart of buttonText for labels: a missing label fails the test and yields an empty
// string.
std::string labelText(const std::string& name)
{
    auto label = Quarnel::Game::getInstance().gui.get<bgui::Label>(name);
    EXPECT_TRUE(label) << name;
    return label ? label->getText().toAnsiString() : std::string();
}
} // namespace

TEST(ScreenFlow, ControlsRefuseTheGameKeysAndSwapAKeyInUse)
{
    ScreenDriver driver;
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    driver.click("controlsButton");

    // P pauses a match: the slot goes on waiting and says why.
    driver.click("pl1LEFT");
    // P is held for one frame and let go for another, so the wait is checked after the refused key
    // is up again.
    driver.holdKey(sf::Keyboard::P);
    driver.frame();
    driver.releaseKey(sf::Keyboard::P);
    driver.frame();
    EXPECT_TRUE(screen<MenuState>("MenuState")->isWaitingForKey());
    EXPECT_EQ(buttonText("pl1LEFT"), "press a key");
    EXPECT_EQ(input.getBoundKey("turn_left", 0), sf::Keyboard::A);
    EXPECT_EQ(labelText("controlsHint"), Birdivane::ControlsPanel::reservedHint);

    // Escape is never bound: it cancels the wait and the panel stays.
    driver.holdKey(sf::Keyboard::Escape);
    driver.frame();
    driver.releaseKey(sf::Keyboard::Escape);
    driver.frame();
    EXPECT_FALSE(screen<MenuState>("MenuState")->isWaitingForKey());
    // The slot still has A, so neither P nor Escape has left a trace when the swap below begins.
    EXPECT_EQ(input.getBoundKey("turn_left", 0), sf::Keyboard::A);
    EXPECT_EQ(screen<MenuState>("MenuState")->getActivePanel(), Birdivane::Controls);
    EXPECT_EQ(buttonText("pl1LEFT"), "A");
    // Escape ended the wait, so the slot has to be armed again before it can take T.
    driver.click("pl1LEFT");

    // T is player 2's shoot key: the two slots trade keys and both buttons show it.
    driver.holdKey(sf::Keyboard::T);
    driver.frame();
    driver.releaseKey(sf::Keyboard::T);
    EXPECT_FALSE(screen<MenuState>("MenuState")->isWaitingForKey());
    EXPECT_EQ(input.getBoundKey("turn_left", 0), sf::Keyboard::T);
    // Before the capture, player 1's left turn had A and player 2's shoot had T. Trading them
    // leaves no slot without a key and no key on two slots. The UP buttons stand for the "shoot"
    // action, hence "pl2UP" below.
    EXPECT_EQ(input.getBoundKey("shoot", 1), sf::Keyboard::A);
    EXPECT_EQ(buttonText("pl1LEFT"), "T");
    EXPECT_EQ(buttonText("pl2UP"), "A");
    EXPECT_EQ(labelText("controlsHint"), "T was Player 2 Shoot's: it has A now");

    // Cancelling a wait after a swap keeps the swap.
    driver.click("pl1LEFT");
    driver.click("return");
    // Cancelling puts back what the slot had when this wait began, which is T, and not the default
    // A.
    EXPECT_EQ(input.getBoundKey("turn_left", 0), sf::Keyboard::T);
}

TEST(ScreenFlow, ControlsResetWhileWaitingKeepsTheCaptureArmed)
{
    ScreenDriver driver;
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    driver.click("controlsButton");
    // One binding is moved off its default first, so the reset has something visible to undo.
    driver.click("pl4LEFT");
    driver.holdKey(sf::Keyboard::Q);
    driver.frame();
    driver.releaseKey(sf::Keyboard::Q);
    ASSERT_EQ(input.getBoundKey("turn_left", 3), sf::Keyboard::Q);

    driver.click("pl1UP");
    driver.click("reset");
    EXPECT_EQ(buttonText("pl4LEFT"), "Left");
    // The reset rewrites the label of the waiting slot as well, so it reads "W" and no longer
    // "press a key" although the wait goes on. The label therefore doesn't tell whether a capture
    // is armed; isWaitingForKey does.
    EXPECT_EQ(buttonText("pl1UP"), "W");
    EXPECT_EQ(input.getBoundKey("turn_left", 3), sf::Keyboard::Left);
    EXPECT_TRUE(screen<MenuState>("MenuState")->isWaitingForKey());

    driver.holdKey(sf::Keyboard::K);
    driver.frame();
    driver.releaseKey(sf::Keyboard::K);
    // The key still lands in the slot that was armed before the reset.
    EXPECT_EQ(input.getBoundKey("shoot", 0), sf::Keyboard::K);
    EXPECT_EQ(buttonText("pl1UP"), "K");
}

TEST(ScreenFlow, SlidersApplyTheirLevelOnReleaseOnlyAndResetToFull)
{
    ScreenDriver driver;
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    driver.click("optionsButton");
    auto master = Quarnel::Game::getInstance().gui.get<bgui::Slider>("Slider1");
    auto music = Quarnel::Game::getInstance().gui.get<bgui::Slider>("Slider2");
    ASSERT_TRUE(master && music);
    // The two sliders start at different levels, which lets the reset below show that it sets
    // both. A master level under 100 also makes the heard volume differ from the music slider's
    // own value.
    EXPECT_FLOAT_EQ(master->getValue(), 40.f);
    EXPECT_FLOAT_EQ(music->getValue(), 100.f);

    const sf::Vector2f start = music->getAbsolutePosition();
    const sf::Vector2f size = music->getSize();
    const sf::Vector2f middle(start.x + size.x * 0.5f, start.y + size.y * 0.5f);
    driver.mouseMove(middle);
    driver.mouseDown(middle);
    driver.frame();
    driver.mouseMove(middle + sf::Vector2f(size.x * 0.1f, 0.f));
    driver.frame();
    const float dragged = music->getValue();
    // The pointer stands at 0.5 + 0.1 = 0.6 of the slider's width. The wide bounds don't pin the
    // exact value; they tell the drag apart from the starting 100.
    EXPECT_GT(dragged, 40.f);
    EXPECT_LT(dragged, 80.f);
    EXPECT_FLOAT_EQ(sounds.getMusicVolume(), 100.f) << "a level changes only on release";

    driver.mouseUp(middle + sf::Vector2f(size.x * 0.1f, 0.f));
    driver.frame();
    driver.frame();
    EXPECT_FLOAT_EQ(sounds.getMusicVolume(), dragged);
    // The track plays at the music level as scaled by the master level, so the expected volume
    // comes from effectiveVolume. After the reset both levels are full and the plain 100 can be
    // compared.
    EXPECT_FLOAT_EQ(sounds.getMusic("menuMusic").getVolume(), sounds.effectiveVolume(dragged));

    driver.click("resetButton");
    EXPECT_FLOAT_EQ(master->getValue(), 100.f);
    EXPECT_FLOAT_EQ(music->getValue(), 100.f);
    EXPECT_FLOAT_EQ(sounds.getMasterVolume(), 100.f);
    EXPECT_FLOAT_EQ(sounds.getMusicVolume(), 100.f);
    EXPECT_FLOAT_EQ(sounds.getMusic("menuMusic").getVolume(), 100.f);

    // The levels carry over to the next visit of the menu.
    driver.click("returnButton");
    // A match in between leaves the menu and enters it again, so the slider is read after the
    // screen has been set up anew.
    startMatch(driver, 2);
    driver.tapKey(sf::Keyboard::Escape);
    driver.click("optionsButton");
    EXPECT_FLOAT_EQ(Quarnel::Game::getInstance().gui.get<bgui::Slider>("Slider1")->getValue(), 100.f);
}

// The window losing the focus lets go of a pressed slider; a press and the focus lost in
// the same frame leave the level where the slider shows it, not where it was.
TEST(ScreenFlow, ASliderLetGoByLosingTheFocusIsHeardAtWhatItShows)
{
    ScreenDriver driver;
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    driver.click("optionsButton");
    auto music = Quarnel::Game::getInstance().gui.get<bgui::Slider>("Slider2");
    ASSERT_TRUE(music);
    const sf::Vector2f middle = music->getAbsolutePosition() + music->getSize() * 0.5f;
    driver.mouseMove(middle);
    driver.mouseDown(middle);
    sf::Event focusLost;
    focusLost.type = sf::Event::LostFocus;
    // Pushed directly, because the driver's window filter lets just resizes and closes through. No
    // frame runs between the press and this, so both are handled in the same frame.
    Quarnel::Game::getInstance().pushEvent(focusLost);
    driver.frame();
    driver.frame();
    EXPECT_FALSE(music->isMouseDown());
    // The slider starts at 100 and the press is at its middle, so a value under 80 shows that the
    // press took effect before the focus was lost.
    EXPECT_LT(music->getValue(), 80.f) << "the press moved the slider";
    EXPECT_FLOAT_EQ(sounds.getMusicVolume(), music->getValue());
}

TEST(ScreenFlow, FiftyMatchesLeaveNothingBehind)
{
    ScreenDriver driver;
    // Fetched once for the whole loop: the screen object is reused from match to match, which is
    // why leftovers in it would show.
    auto gameplay = screen<GameplayState>("GameplayState");
    for (int match = 0; match < 50; ++match)
    {
        // Cycles through 1, 2, 3 and 4 players, so a large match is followed by a small one and
        // players left over would be noticed.
        startMatch(driver, 1 + match % 4);
        ASSERT_TRUE(driver.isCurrent("GameplayState")) << "match " << match;
        for (const auto& player : gameplay->getPlayers())
            ASSERT_EQ(player->score->getValue(), 0.f);
        // One step lets the match run before it is left, so what is cleaned up is a match in use.
        driver.step(1.f / 30.f);
        driver.tapKey(sf::Keyboard::Escape);
        ASSERT_TRUE(driver.isCurrent("MenuState"));
        EXPECT_EQ(Quarnel::GameObjectManager::getInstance().size(), 0u);
        EXPECT_TRUE(Quarnel::PhysicsManager::getInstance().getShapes().empty());
        // Only the menu's own background and logo are listed again.
        EXPECT_EQ(Quarnel::RenderManager::getInstance().getDrawableCount(), 2u);
        // The registry and the physics being empty isn't enough: the screen keeps lists of its
        // own, and those must be empty as well.
        EXPECT_TRUE(gameplay->getPlayers().empty());
        EXPECT_TRUE(gameplay->getObjects().empty());
    }
}

TEST(ScreenFlow, ExitButtonClosesTheWindowAndStopsTheMusic)
{
    ScreenDriver driver;
    driver.click("exitButton");
    EXPECT_FALSE(Quarnel::Game::getInstance().window.isOpen());
    // The window is closed already, so run() has to return instead of looping; the music is
    // checked after it has ended.
    Quarnel::Game::getInstance().run();
    EXPECT_EQ(Quarnel::SoundManager::getInstance().getMusic("menuMusic").getStatus(), sf::Sound::Stopped);
}
