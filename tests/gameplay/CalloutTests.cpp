// The match's callouts: what each event sound is shown as, where and for how long.
#include "FieldFixture.hpp"

#include "game/match/Component_Score.hpp"
#include "game/match/MatchCallouts.hpp"
#include "game/match/Player.hpp"
#include "game/playing/CalloutPainter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Birdivane::MatchCallouts;
using Birdivane::Player;
using Kind = MatchCallouts::Kind;

constexpr float step = 1.f / 120.f;
constexpr float radius = 14.f;

// Puts three players on the field, each with a ball at y = 300 and x = 100, 300 or 500. Tests
// change scores and positions directly and then call listen(), which finds events by comparing the
// players with what it saw before.
class CalloutTest : public FieldFixture::FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = "player" + std::to_string(i + 1);
            // The ball is made first, under the same name that init() is then given to set up the
            // player.
            FieldFixture::makeBall(name, sf::Vector2f(100.f + 200.f * static_cast<float>(i), 300.f), radius);
            auto player = std::make_shared<Player>();
            ASSERT_TRUE(player->init(i, name));
            players.push_back(player);
        }
    }

    void TearDown() override
    {
        // The players are released before the base fixture takes down the field they belong to.
        players.clear();
        FieldTest::TearDown();
    }

    // Runs `seconds` of steps of `frame` each, adding `pointsPerSecond` to player 1.
    void play(MatchCallouts& callouts, float seconds, float pointsPerSecond, int remaining = 100, float frame = step)
    {
        // Stopping half a frame early keeps rounding in the summed time from adding or losing a
        // step: 2.05 seconds at 1/120 gives 246 steps.
        for (float t = 0.f; t < seconds - frame * 0.5f; t += frame)
        {
            players[0]->score->setValue(players[0]->score->getValue() + pointsPerSecond * frame);
            callouts.listen(players, remaining, frame);
        }
    }

    std::vector<std::shared_ptr<Player>> players;
};

TEST_F(CalloutTest, PointsInTheGoalZoneRiseFromTheBallTenAtATime)
{
    MatchCallouts callouts;
    callouts.start(players);
    // 20.5 points are gained, so two callouts of 10 are told and 0.5 is held back. The extra 0.05
    // seconds keeps the check away from the exact moment the second one appears.
    play(callouts, 2.05f, 10.f);
    ASSERT_EQ(callouts.getCallouts().size(), 2u) << "one +10 a second";
    for (const auto& callout : callouts.getCallouts())
    {
        EXPECT_EQ(callout.kind, Kind::Gained);
        EXPECT_EQ(callout.text, "+10");
        EXPECT_EQ(callout.from, sf::Vector2f(100.f + radius, 300.f)) << "from the top of the ball";
    }
    // The ball leaves the zone with 5 more points: they are told once the gain pauses,
    // and every callout is gone once its life is over.
    play(callouts, 0.5f, 10.f);
    // The score is now about 25.5 with 20 told, so the pause releases the 5 whole points left.
    // That callout appears during this half second, so running a full life afterwards is enough to
    // end it.
    play(callouts, 0.5f, 0.f);
    EXPECT_EQ(callouts.getCallouts().back().text, "+5");
    play(callouts, callouts.getTiming().life, 0.f);
    EXPECT_TRUE(callouts.getCallouts().empty());
}

TEST_F(CalloutTest, LongFramesTellEveryPointOnce)
{
    for (const float frame : {0.1f, 0.3f})
    {
        SCOPED_TRACE(frame);
        players[0]->score->setValue(0.f);
        MatchCallouts callouts;
        callouts.start(players);
        long long told = 0;
        for (int i = 0; i < 20; ++i)
        {
            players[0]->score->setValue(players[0]->score->getValue() + 10.f * frame);
            callouts.listen(players, 100, frame);
            // An age of zero marks a callout made by this very call, so one that stays on show for
            // several frames is added only once. substr(1) drops the plus sign before the number
            // is read.
            if (!callouts.getCallouts().empty() && callouts.getCallouts().back().age == 0.f)
                told += std::stoll(callouts.getCallouts().back().text.substr(1));
        }
        // One long frame without any gain counts as the pause that releases points still waiting
        // to be told.
        callouts.listen(players, 100, 1.f);
        if (!callouts.getCallouts().empty() && callouts.getCallouts().back().age == 0.f)
            told += std::stoll(callouts.getCallouts().back().text.substr(1));
        // The expected total comes from the summed score, cut to whole points, so it follows the
        // same rounding as the frames: about 20 points for 0.1 and 60 for 0.3.
        EXPECT_EQ(told, static_cast<long long>(players[0]->score->getValue()));
    }
}

TEST_F(CalloutTest, ASplashIsToldWhereTheBallFellInWithThePointsLost)
{
    MatchCallouts callouts;
    // Set before start(), which takes the current scores as its starting point, so these 50 points
    // are not told as a gain.
    players[1]->score->setValue(50.f);
    callouts.start(players);
    players[1]->gameObject->setPosition(sf::Vector2f(500.f, 600.f));
    // This call lets the callouts see the ball at (500, 600). By the next call the ball is back at
    // its tee, so the splash has to be placed from the position remembered here.
    callouts.listen(players, 100, step);
    // The water takes a fifth and sends the ball back to its tee, passable until free.
    players[1]->score->setValue(40.f);
    players[1]->gameObject->setPosition(sf::Vector2f(300.f, 300.f));
    players[1]->hitCircle->setTrigger(true);
    callouts.listen(players, 100, step);
    const auto& shown = callouts.getCallouts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, Kind::Splash);
    EXPECT_EQ(shown[0].text, "Splash!");
    EXPECT_EQ(shown[0].from, sf::Vector2f(500.f + radius, 600.f));
    EXPECT_EQ(shown[1].kind, Kind::Lost);
    EXPECT_EQ(shown[1].text, "-10");
    // Still passable on the next step: no second splash.
    callouts.listen(players, 100, step);
    EXPECT_EQ(callouts.getCallouts().size(), 2u);
}

TEST_F(CalloutTest, TheCrownGoesToWhoeverLeadsAlone)
{
    // Scores are compared in whole points, and -1 means nobody leads: 0.9 counts as 0, and 12
    // against 12.9 is a tie, while 13 against 12 gives the crown to index 1, the second player.
    const struct
    {
        float scores[3];
        int leader;
    } cases[] = {{{0.f, 0.f, 0.f}, -1}, {{0.9f, 0.f, 0.f}, -1}, {{5.f, 13.f, 12.f}, 1},
                 {{5.f, 12.f, 12.9f}, -1}, {{30.f, 12.f, 12.f}, 0}};
    for (const auto& c : cases)
    {
        MatchCallouts callouts;
        callouts.start(players);
        for (int i = 0; i < 3; ++i)
            players[static_cast<std::size_t>(i)]->score->setValue(c.scores[i]);
        callouts.listen(players, 100, step);
        EXPECT_EQ(callouts.getLeader(), c.leader) << c.scores[0] << " " << c.scores[1] << " " << c.scores[2];
    }
}

TEST_F(CalloutTest, TheLastTenSecondsAreCountedOneByOne)
{
    MatchCallouts callouts;
    callouts.start(players);
    // A count of 0 means that no number is shown, which is the case while more than ten seconds
    // remain.
    callouts.listen(players, 11, step);
    EXPECT_EQ(callouts.getCount(), 0);
    callouts.listen(players, 10, step);
    EXPECT_EQ(callouts.getCount(), 10);
    // Each number fades before the next; a long frame does not skip it.
    callouts.listen(players, 10, 0.3f);
    EXPECT_EQ(callouts.getCount(), 10);
    // The number 10 has now been up for 0.3 + 0.6 = 0.9 seconds and is gone, although the
    // remaining time still says 10.
    callouts.listen(players, 10, 0.6f);
    EXPECT_EQ(callouts.getCount(), 0);
    callouts.listen(players, 9, 0.3f);
    EXPECT_EQ(callouts.getCount(), 9);
    callouts.listen(players, 0, step);
    EXPECT_EQ(callouts.getCount(), 0) << "the whistle ends the count";
}

TEST_F(CalloutTest, TheWordsComeFromOnePlaceAndPutTheNumberWhereTheySay)
{
    Birdivane::CalloutWords words;
    words.gained = "{points} points!";
    // Only the {points} marker is replaced; a text without it comes back unchanged.
    EXPECT_EQ(Birdivane::CalloutWords::withPoints("{points} points!", 10), "10 points!");
    EXPECT_EQ(Birdivane::CalloutWords::withPoints("no number", 10), "no number");
    MatchCallouts callouts(words);
    callouts.start(players);
    play(callouts, 1.05f, 10.f);
    ASSERT_FALSE(callouts.getCallouts().empty());
    EXPECT_EQ(callouts.getCallouts().front().text, "10 points!");
}

TEST_F(CalloutTest, ABusyFieldKeepsOnlyTheNewestCallouts)
{
    Birdivane::CalloutTiming timing;
    timing.mostShown = 3;
    timing.pointsPerCallout = 1;
    MatchCallouts callouts({}, timing);
    callouts.start(players);
    // About 5.5 points at one point per callout make five callouts, more than the limit of three.
    play(callouts, 0.55f, 10.f);
    EXPECT_EQ(callouts.getCallouts().size(), 3u);
}

} // namespace

// Words keep clear of the score plates and of each other: a word rising into a plate at
// the top edge goes below it, one near a plate on the bottom wall stays above it, and
// several at one place stack instead of covering each other.
TEST(CalloutPlaces, WordsKeepClearOfThePlatesAndOfEachOther)
{
    const sf::FloatRect topPlate(0.f, 0.f, 600.f, 80.f);
    const sf::FloatRect bottomPlate(0.f, 1000.f, 600.f, 80.f);
    // The words are 40 high. One at 50 reaches 90 and overlaps the top plate, which ends at 80;
    // one at 990 reaches 1030 and overlaps the bottom plate, which starts at 1000. In the last
    // case only 5 units separate the words from the plate, too little for another word, so the
    // stack has to grow downwards.
    const struct
    {
        const char* what;
        std::vector<sf::FloatRect> wanted;
    } cases[] = {
        {"clear of everything", {{300.f, 500.f, 90.f, 40.f}}},
        {"rising into the top plate", {{300.f, 50.f, 90.f, 40.f}}},
        {"over the bottom plate", {{300.f, 990.f, 90.f, 40.f}}},
        {"three at one place", {{300.f, 500.f, 90.f, 40.f}, {300.f, 500.f, 90.f, 40.f}, {310.f, 505.f, 90.f, 40.f}}},
        {"three at one place under the top plate",
         {{300.f, 85.f, 90.f, 40.f}, {300.f, 85.f, 90.f, 40.f}, {300.f, 85.f, 90.f, 40.f}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto placed = Birdivane::CalloutPainter::placeWords(c.wanted, {topPlate, bottomPlate}, 0.f, 540.f);
        ASSERT_EQ(placed.size(), c.wanted.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_FALSE(placed[i].intersects(topPlate)) << i;
            EXPECT_FALSE(placed[i].intersects(bottomPlate)) << i;
            EXPECT_GE(placed[i].top, 0.f) << i;
            EXPECT_EQ(placed[i].left, c.wanted[i].left) << "words move only up or down";
            // Each word is compared with those before it, which covers every pair once. Words that
            // merely touch at an edge do not count as intersecting.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " covers " << j;
        }
    }
    const auto alone = Birdivane::CalloutPainter::placeWords({{300.f, 500.f, 90.f, 40.f}}, {topPlate}, 0.f, 540.f);
    EXPECT_EQ(alone.front(), sf::FloatRect(300.f, 500.f, 90.f, 40.f)) << "a word in the clear stays where it is";
}
