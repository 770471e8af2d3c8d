// Pictures of every screen and panel, saved under build/screenshots/ for a look by eye.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"
#include "game/match/Component_Score.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/Player.hpp"
#include "game/victory/VictoryState.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/words/Language.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

// Drives the game through clicks, key presses and timed steps, and saves a picture at each stop.
// No picture is compared with another; the test fails only when an expected state is not reached.
// The first test makes one long tour of menu panels, a match and the victory screen, while the
// language tests share a shorter tour in screenshotsIn. Both reach into the states held by the
// shared GameStateManager to read the match's phases and set scores. Language and text size are
// shared too, so they are chosen before the driver is built.
TEST(Screenshots, EveryScreenAndPanel)
{
    ScreenDriver::playShortMatches();
    ScreenDriver driver;
    driver.screenshot("main-menu.png");
    // Each pair is the button that opens a panel and the one inside it that leads back. The opener
    // also names the picture, as in "panel-startButton.png".
    const std::pair<const char*, const char*> panels[] = {{"startButton", "returnButtonPS"},
                                                          {"optionsButton", "returnButton"},
                                                          {"controlsButton", "return"},
                                                          {"replaysButton", "returnButton3"},
                                                          {"creditsButton", "returnButton2"}};
    for (const auto& [open, close] : panels)
    {
        driver.click(open);
        driver.screenshot(std::string("panel-") + open + ".png");
        driver.click(close);
    }

    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = std::dynamic_pointer_cast<Birdivane::GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));

    // The "who is who" card, then the countdown at 2.
    driver.step(1.f / 30.f);
    driver.screenshot("match-start-card.png");
    // The loop has no limit, so a step must be short enough not to jump over the 2.
    while (gameplay->getPhases().countdownNumber() != 2)
        driver.step(1.f / 30.f);
    driver.screenshot("match-countdown.png");
    while (!gameplay->getPhases().isRunning())
        driver.step(1.f / 30.f);
    for (int i = 0; i < 30; ++i)
        driver.step(1.f / 30.f);

    // Player 1 charges fully and fires; player 2 turns; player 3 holds a charge, so its
    // power meter shows.
    driver.holdKey(sf::Keyboard::W);
    // H is down for 30 steps (1 s) and W for 30 + 35 = 65 steps (about 2.2 s).
    driver.holdKey(sf::Keyboard::H);
    for (int i = 0; i < 30; ++i)
        driver.step(1.f / 30.f);
    driver.releaseKey(sf::Keyboard::H);
    driver.holdKey(sf::Keyboard::I);
    for (int i = 0; i < 35; ++i)
        driver.step(1.f / 30.f);
    driver.releaseKey(sf::Keyboard::W);
    for (int i = 0; i < 12; ++i)
        driver.step(1.f / 30.f);
    // Scores are set directly, one whole and one with a fraction; the step that follows draws
    // them.
    gameplay->getPlayers()[1]->score->setValue(42.f);
    gameplay->getPlayers()[3]->score->setValue(17.5f);
    driver.step(1.f / 30.f);
    driver.screenshot("match-four-players.png");
    driver.releaseKey(sf::Keyboard::I);
    driver.step(1.f / 30.f);

    driver.tapKey(sf::Keyboard::P);
    ASSERT_TRUE(gameplay->getPhases().isPaused());
    driver.screenshot("match-paused.png");
    // The same key resumes the match, which has to run on to reach the victory screen.
    driver.tapKey(sf::Keyboard::P);

    // Longer than the match needs, so that it ends within this call.
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.step(1.f / 30.f);
    driver.screenshot("victory-clear-win.png");

    // A two-way tie and a match nobody scored in, handed over as the playing screen does.
    auto victory = std::dynamic_pointer_cast<Birdivane::VictoryState>(
        Quarnel::GameStateManager::getInstance().getState("VictoryState"));
    // Winners are one name per line and are given apart from the scores, so the two must agree by
    // hand. In the tie, 31 and 31.4 both win: they differ, but round to the same whole number.
    const struct
    {
        const char* file;
        const char* winners;
        std::vector<Birdivane::FinalStandings::Score> scores;
    } endings[] = {
        {"victory-two-way-tie.png", "player1\nplayer3", {{"player1", 31.f}, {"player2", 12.f}, {"player3", 31.4f}}},
        {"victory-no-score.png", "player1\nplayer2\nplayer3\nplayer4",
         {{"player1", 0.f}, {"player2", 0.f}, {"player3", 0.f}, {"player4", 0.f}}},
    };
    for (const auto& ending : endings)
    {
        // Going by way of the menu makes the later switch a fresh entry to the victory screen,
        // with winners and standings already in place.
        Quarnel::GameStateManager::getInstance().setState("MenuState");
        victory->setWinners(ending.winners);
        victory->setStandings(Birdivane::FinalStandings(ending.scores));
        Quarnel::GameStateManager::getInstance().setState("VictoryState");
        driver.step(1.f / 30.f);
        driver.screenshot(ending.file);
    }
}

namespace
{

// The menu, a match and the victory screen in one language at one text size, saved as
// "<language>-<size>-menu.png" and so on, to be looked at in each language.
void screenshotsIn(Birdivane::LanguageChoice language, const std::string& code, Birdivane::TextSize size)
{
    Birdivane::Language::choose(language);
    Birdivane::ReadingAids::current().textSize = size;
    ScreenDriver::playShortMatches();
    ScreenDriver driver;
    // Keeps the runs' files apart, as in "de-larger-menu.png" and "de-normal-menu.png".
    const std::string prefix = code + (size == Birdivane::TextSize::Larger ? "-larger-" : "-normal-");
    driver.screenshot(prefix + "menu.png");
    driver.click("optionsButton");
    driver.screenshot(prefix + "options.png");
    driver.click("returnButton");
    driver.click("startButton");
    driver.screenshot(prefix + "play-panel.png");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = std::dynamic_pointer_cast<Birdivane::GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));
    driver.step(1.f / 30.f);
    driver.screenshot(prefix + "match-start-card.png");
    // Updates without drawing, since no picture of the countdown is wanted here.
    while (!gameplay->getPhases().isRunning())
        Quarnel::Game::getInstance().update(1.f / 30.f);
    driver.playUndrawn(2.f);
    gameplay->getPlayers()[1]->score->setValue(42.f);
    // The play before this was undrawn, so one drawn step brings the match and the new score into
    // the picture.
    driver.step(1.f / 30.f);
    driver.screenshot(prefix + "match.png");
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.step(1.f / 30.f);
    driver.screenshot(prefix + "victory.png");
}

} // namespace

TEST(Screenshots, GermanAtNormalTextSize)
{
    screenshotsIn(Birdivane::LanguageChoice::German, "de", Birdivane::TextSize::Normal);
}

TEST(Screenshots, GermanAtLargestTextSize)
{
    screenshotsIn(Birdivane::LanguageChoice::German, "de", Birdivane::TextSize::Larger);
}

TEST(Screenshots, SpanishAtNormalTextSize)
{
    screenshotsIn(Birdivane::LanguageChoice::Spanish, "es", Birdivane::TextSize::Normal);
}

TEST(Screenshots, SpanishAtLargestTextSize)
{
    screenshotsIn(Birdivane::LanguageChoice::Spanish, "es", Birdivane::TextSize::Larger);
}

TEST(Screenshots, EnglishAtNormalTextSize)
{
    // English is chosen outright, because a language set by an earlier test in the same process
    // would otherwise stay.
    screenshotsIn(Birdivane::LanguageChoice::English, "en", Birdivane::TextSize::Normal);
}

TEST(Screenshots, EnglishAtLargestTextSize)
{
    screenshotsIn(Birdivane::LanguageChoice::English, "en", Birdivane::TextSize::Larger);
}
