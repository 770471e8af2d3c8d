// The rhythm of a match through the real screens: the start card and countdown before the
// clock runs, the pause and its panel, and the sounds each event of a match plays.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/MatchSounds.hpp"
#include "game/match/Player.hpp"
#include "gui/Button.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

namespace
{

using Birdivane::GameplayState;
using Birdivane::MatchPhases;
using Birdivane::MatchSounds;

void startMatch(ScreenDriver& driver, int players)
{
    driver.click("startButton");
    driver.click("button" + std::to_string(players));
}

// Steps through the start card and the countdown until play begins, undrawn: the tests
// that pass it look at what follows (the card and countdown are drawn in the first test).
void passCountdown(ScreenDriver& driver)
{
    for (int i = 0; i < 400 && gameplay()->getPhases().getPhase() != MatchPhases::Playing; ++i)
        driver.stepUndrawn(1.f / 60.f);
    ASSERT_TRUE(gameplay()->getPhases().isRunning());
}

// Player 1 charges for `seconds` and fires.
void shoot(ScreenDriver& driver, float seconds)
{
    driver.holdKey(sf::Keyboard::W);
    for (float t = 0.f; t < seconds; t += 1.f / 60.f)
        driver.step(1.f / 60.f);
    driver.releaseKey(sf::Keyboard::W);
    driver.step(1.f / 60.f);
    driver.step(1.f / 60.f);
}

// How often a match event has started the effect (short effects are over before a
// drawn frame ends, so their state would say nothing).
int played(const std::string& key)
{
    return MatchSounds::timesPlayed(key);
}

sf::Sound::Status ambience(const std::string& key)
{
    return Quarnel::SoundManager::getInstance().getExtraSound(key).getStatus();
}

bool pausePanelShows()
{
    return isOnScreen("resumeButton");
}

} // namespace

TEST(MatchFlow, TheClockStartsAfterTheStartCardAndTheCountdown)
{
    ScreenDriver driver;
    startMatch(driver, 2);
    auto screen = gameplay();
    EXPECT_EQ(screen->getPhases().getPhase(), MatchPhases::StartCard);
    EXPECT_FALSE(screen->getTimer()->isRunning());

    // Holding the shoot key through the intro fires nothing and the clock stands still.
    driver.holdKey(sf::Keyboard::W);
    for (int i = 0; i < 60 * 3; ++i)
        driver.step(1.f / 60.f);
    EXPECT_EQ(screen->getPhases().getPhase(), MatchPhases::Countdown);
    EXPECT_EQ(screen->getPhases().countdownNumber(), 3);
    driver.releaseKey(sf::Keyboard::W);
    driver.step(1.f / 60.f);
    EXPECT_EQ(screen->getPlayers()[0]->gameObject->getRigidBody()->getVelocity(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(screen->getTimer()->getRemainingTime(), 150);

    passCountdown(driver);
    EXPECT_TRUE(screen->getTimer()->isRunning());
    EXPECT_TRUE(screen->getPhases().showsGo());
    for (int i = 0; i < 62; ++i)
        driver.step(1.f / 60.f);
    EXPECT_EQ(screen->getTimer()->getRemainingTime(), 149);
    EXPECT_FALSE(screen->getPhases().showsGo());
}

TEST(MatchFlow, PauseHoldsTheMatchAndResumeGivesItBack)
{
    ScreenDriver driver;
    startMatch(driver, 2);
    auto screen = gameplay();
    passCountdown(driver);
    shoot(driver, 0.8f);
    for (int i = 0; i < 10; ++i)
        driver.step(1.f / 60.f);
    auto ball = screen->getPlayers()[0]->gameObject;
    screen->getPlayers()[1]->score->setValue(23.5f);

    driver.tapKey(sf::Keyboard::P);
    ASSERT_TRUE(screen->getPhases().isPaused());
    EXPECT_TRUE(pausePanelShows());
    EXPECT_EQ(ambience(MatchSounds::birdsongKey), sf::Sound::Paused);
    const sf::Vector2f position = ball->getPosition();
    const int remaining = screen->getTimer()->getRemainingTime();
    for (int i = 0; i < 300; ++i)
        driver.stepUndrawn(1.f / 30.f);
    EXPECT_EQ(ball->getPosition(), position);
    EXPECT_EQ(screen->getTimer()->getRemainingTime(), remaining);
    EXPECT_EQ(screen->getPlayers()[1]->score->getValue(), 23.5f);

    // P again resumes: the ball rolls on from where it stood and the clock runs again.
    driver.tapKey(sf::Keyboard::P);
    EXPECT_FALSE(screen->getPhases().isPaused());
    EXPECT_FALSE(pausePanelShows());
    EXPECT_EQ(ambience(MatchSounds::birdsongKey), sf::Sound::Playing);
    EXPECT_NE(ball->getPosition(), position);
    EXPECT_NE(ball->getRigidBody()->getVelocity(), sf::Vector2f(0.f, 0.f));
    for (int i = 0; i < 61; ++i)
        driver.step(1.f / 60.f);
    EXPECT_EQ(screen->getTimer()->getRemainingTime(), remaining - 1);
}

TEST(MatchFlow, ThePausePanelResumesRestartsOrLeaves)
{
    ScreenDriver driver;
    startMatch(driver, 3);
    auto screen = gameplay();
    passCountdown(driver);
    screen->getPlayers()[2]->score->setValue(40.f);

    screen->requestPause();
    driver.click("resumeButton");
    EXPECT_TRUE(screen->getPhases().isRunning());

    screen->requestPause();
    driver.click("restartButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(screen->getPhases().getPhase(), MatchPhases::StartCard);
    EXPECT_FALSE(screen->getPhases().isPaused());
    ASSERT_EQ(screen->getPlayers().size(), 3u);
    EXPECT_EQ(screen->getPlayers()[2]->score->getValue(), 0.f);
    EXPECT_EQ(screen->getTimer()->getRemainingTime(), 150);
    EXPECT_FALSE(pausePanelShows());

    screen->requestPause();
    driver.click("leaveButton");
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_EQ(Quarnel::GameObjectManager::getInstance().size(), 0u);
}

TEST(MatchFlow, EscapeLeavesAPausedMatchAtOnce)
{
    ScreenDriver driver;
    startMatch(driver, 1);
    driver.tapKey(sf::Keyboard::P);
    ASSERT_TRUE(gameplay()->getPhases().isPaused());
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_EQ(ambience(MatchSounds::birdsongKey), sf::Sound::Stopped);
    EXPECT_EQ(ambience(MatchSounds::engineKey), sf::Sound::Stopped);
}

TEST(MatchFlow, EveryEventOfAMatchPlaysItsSound)
{
    ScreenDriver driver;
    startMatch(driver, 2);
    auto screen = gameplay();
    EXPECT_EQ(ambience(MatchSounds::birdsongKey), sf::Sound::Playing);
    EXPECT_EQ(ambience(MatchSounds::engineKey), sf::Sound::Playing);
    passCountdown(driver);

    EXPECT_EQ(played(MatchSounds::shotKey), 0);
    shoot(driver, 0.5f);
    EXPECT_EQ(played(MatchSounds::shotKey), 1);

    // A point earned plays the tick, once per whole point.
    screen->getPlayers()[1]->score->setValue(1.2f);
    driver.step(1.f / 60.f);
    screen->getPlayers()[1]->score->setValue(1.9f);
    driver.step(1.f / 60.f);
    EXPECT_EQ(played(MatchSounds::tickKey), 1);

    // Player 2's ball dropped into the water splashes.
    auto water = Quarnel::GameObjectManager::getInstance().getObject("water");
    auto ball = screen->getPlayers()[1]->gameObject;
    ball->setPosition(water->getPosition());
    EXPECT_EQ(played(MatchSounds::splashKey), 0);
    driver.step(1.f / 60.f);
    driver.step(1.f / 60.f);
    EXPECT_EQ(played(MatchSounds::splashKey), 1);

    // The last ten seconds beep, and the whistle ends the match.
    auto& players = screen->getPlayers();
    for (const auto& player : players)
        player->gameObject->setActive(false);
    players[0]->score->setValue(5.f);
    while (screen->getTimer()->getRemainingTime() > 11)
        driver.playUndrawn(1.f);
    EXPECT_EQ(played(MatchSounds::lastSecondsKey), 0);
    EXPECT_EQ(played(MatchSounds::whistleKey), 0);
    for (int i = 0; i < 20 && driver.isCurrent("GameplayState"); ++i)
        driver.play(1.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    // One beep for each of 10 to 1, then the whistle.
    EXPECT_EQ(played(MatchSounds::lastSecondsKey), 10);
    EXPECT_EQ(played(MatchSounds::whistleKey), 1);

    // The winner gets the fanfare instead of the menu music.
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    EXPECT_EQ(sounds.getMusic(MatchSounds::fanfareKey).getStatus(), sf::Sound::Playing);
    EXPECT_EQ(sounds.getMusic("menuMusic").getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(ambience(MatchSounds::birdsongKey), sf::Sound::Stopped);
    driver.click("menuButton");
    EXPECT_EQ(sounds.getMusic(MatchSounds::fanfareKey).getStatus(), sf::Sound::Stopped);
}

TEST(MatchFlow, AMatchNobodyScoredInEndsToTheMenuMusic)
{
    ScreenDriver driver;
    startMatch(driver, 2);
    for (const auto& player : gameplay()->getPlayers())
        player->gameObject->setActive(false);
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    EXPECT_EQ(sounds.getMusic("menuMusic").getStatus(), sf::Sound::Playing);
    EXPECT_FALSE(sounds.hasMusic(MatchSounds::fanfareKey) &&
                 sounds.getMusic(MatchSounds::fanfareKey).getStatus() == sf::Sound::Playing);
}
