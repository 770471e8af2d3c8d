// A replay is its match's inputs step by step, so how fast a machine draws must change
// nothing: matches recorded at every frame rate of the table are watched back at another
// one, and the kept recording of four computers at each, and every recorded state check
// agrees. The kept recording has balls knocking into each other and splashes, and each
// recording's contacts and splashes come back alike.
#include "ScreenDriver.hpp"
#include "ShownMatch.hpp"
#include "VerifyWithoutDisplay.hpp"

#include "../course/FrameRateTable.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/match/MatchSounds.hpp"
#include "game/match/Player.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/setup/NextMatch.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cstdio>

using namespace Birdivane;

namespace
{

// Counts what a match went through while it is run.
struct Seen
{
    int ballCollisions = 0;
    int splashes = 0;
};

bool isBall(const Quarnel::Component_Hitable* shape)
{
    for (const auto& player : gameplay()->getPlayers())
        if (player->hitCircle && static_cast<const Quarnel::Component_Hitable*>(player->hitCircle.get()) == shape)
            return true;
    return false;
}

// Contacts between two balls, counted at every step (after the world's step) from the
// first call on.
int ballContacts()
{
    static int count = 0;
    static bool counting = false;
    if (!counting)
    {
        counting = true;
        Quarnel::Game::getInstance().addFrameStep([](float) {
            for (const Quarnel::CollisionRecord& contact : Quarnel::PhysicsManager::getInstance().getCollisions())
                if (gameplay() && isBall(contact.first) && isBall(contact.second))
                    ++count;
        });
    }
    return count;
}

// Runs the game's frames at the rate, without drawing, until the playing screen is left
// (or the bound passes); a script may press keys at the frames' times.
Seen runAt(ScreenDriver& driver, const FrameRate& rate, const std::function<void(float seconds)>& script = {})
{
    Seen seen;
    const int contactsBefore = ballContacts();
    const int splashesBefore = MatchSounds::timesPlayed(MatchSounds::splashKey);
    Quarnel::Game& game = Quarnel::Game::getInstance();
    float seconds = 0.f;
    for (std::size_t frame = 0; seconds < 400.f && driver.isCurrent("GameplayState"); ++frame)
    {
        const float length = rate.frameTimes[frame % rate.frameTimes.size()];
        if (script)
            script(seconds);
        game.update(length);
        seconds += length;
    }
    seen.ballCollisions = ballContacts() - contactsBefore;
    seen.splashes = MatchSounds::timesPlayed(MatchSounds::splashKey) - splashesBefore;
    return seen;
}

void start(ScreenDriver& driver)
{
    NextMatch::getInstance().setCourseFile("grassmap.tmx");
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
    driver.frame();
}

std::vector<int> scoresOf(const MatchRecord& record)
{
    std::vector<int> scores;
    for (const MatchRecord::Seat& seat : record.seats)
        scores.push_back(seat.finalScore);
    return scores;
}

} // namespace

TEST(ReplayFrameRates, AMatchRecordedAtOneRatePlaysBackAlikeAtAnother)
{
    ScreenDriver driver;
    MatchOptions options = NextMatch::getInstance().getOptions();
    options.lengthSeconds = 60;
    NextMatch::getInstance().setOptions(options);
    // Person 1 turns and fires now and then (A, D, W); three computers play the rest.
    NextMatch::getInstance().setSeats(
        {SeatChoice::Person, SeatChoice::ComputerHard, SeatChoice::ComputerNormal, SeatChoice::ComputerHard});
    const auto person = [&driver](float seconds) {
        const int phase = static_cast<int>(seconds * 2.f) % 16; // half seconds
        const bool turning = phase == 2 || phase == 3;
        const bool charging = phase >= 6 && phase < 9;
        turning ? driver.holdKey(sf::Keyboard::D) : driver.releaseKey(sf::Keyboard::D);
        charging ? driver.holdKey(sf::Keyboard::W) : driver.releaseKey(sf::Keyboard::W);
    };
    const std::vector<FrameRate>& rates = frameRateTable();
    for (std::size_t r = 0; r < rates.size(); ++r)
    {
        const FrameRate& recordedAt = rates[r];
        const FrameRate& watchedAt = rates[(r + 1) % rates.size()];
        SCOPED_TRACE("recorded at " + recordedAt.name + ", watched at " + watchedAt.name);
        gameplay()->setComputerSeed(static_cast<unsigned>(7 + r));
        start(driver);
        const Seen played = runAt(driver, recordedAt, person);
        driver.releaseKey(sf::Keyboard::D);
        driver.releaseKey(sf::Keyboard::W);
        ASSERT_TRUE(driver.isCurrent("VictoryState"));
        const auto record = NextMatch::getInstance().getLastRecord();
        ASSERT_TRUE(record);
        const std::vector<int> scores = gameplay()->getFinalScores();
        const VerifyRun verified = verifyWithoutDisplay(*record);
        EXPECT_EQ(verified.status, 0) << "played again without a display\n" << verified.out << verified.err;

        askToWatch(record);
        start(driver);
        ASSERT_TRUE(isWatching());
        const Seen watched = runAt(driver, watchedAt);
        ASSERT_TRUE(driver.isCurrent("VictoryState"));
        EXPECT_EQ(replayMismatch(), -1);
        EXPECT_EQ(gameplay()->getFinalScores(), scores);
        EXPECT_EQ(watched.ballCollisions, played.ballCollisions);
        EXPECT_EQ(watched.splashes, played.splashes);
        std::printf("recorded at %s, watched at %s: %d contacts between balls, %d splashes\n",
                    recordedAt.name.c_str(), watchedAt.name.c_str(), played.ballCollisions, played.splashes);
    }
}

TEST(ReplayFrameRates, TheKeptRecordingPlaysTheSameAtEveryRate)
{
    MatchRecord record;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::load(std::string(BIRDIVANE_SOURCE_DIR) + "/tests/replay/data/golden-four-computers.replay",
                                 record, refusal))
        << refusal;
    ScreenDriver driver;
    Seen seen;
    for (const FrameRate& rate : frameRateTable())
    {
        SCOPED_TRACE(rate.name);
        askToWatch(std::make_shared<MatchRecord>(record));
        start(driver);
        seen = runAt(driver, rate);
        ASSERT_TRUE(driver.isCurrent("VictoryState"));
        EXPECT_EQ(replayMismatch(), -1);
        EXPECT_EQ(gameplay()->getFinalScores(), scoresOf(record));
        std::printf("%s: %d contacts between balls, %d splashes\n", rate.name.c_str(), seen.ballCollisions,
                    seen.splashes);
    }
    EXPECT_GT(seen.ballCollisions, 0) << "the recording has balls knocking into each other";
    EXPECT_GT(seen.splashes, 0) << "and a ball in the water";
}
