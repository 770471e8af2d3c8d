// A match played on this machine is kept as its inputs, and that record played again by a
// ReplayDriver goes the same way: every check agrees, and a jump forward or back lands
// on the state playing straight through reaches.
#include "LocalMatch.hpp"

#include "game/drivers/MatchRun.hpp"
#include "game/drivers/ReplayDriver.hpp"
#include "game/setup/NextMatch.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace Birdivane;

namespace
{

using Kind = MatchDriver::Ending::Kind;

// The course search names the assets folder that LocalMatch::play also sets, so the replay looks
// for grassmap.tmx where the match found it.
ReplayDriver::Source sourceOf(std::shared_ptr<const MatchRecord> record)
{
    return {std::move(record), {}, CourseSearch{NextMatch::assetFolder, "", "", ""}, BIRDIVANE_VERSION, false};
}

} // namespace

TEST(ReplayDriverTest, ALocalMatchsRecordPlaysAgainWithEveryCheckAgreeing)
{
    const LocalMatch played = LocalMatch::play();
    ASSERT_TRUE(played.ending);
    ASSERT_EQ(played.ending->kind, Kind::PlayedOut);
    EXPECT_TRUE(played.ending->countsInTour) << "a match played here counts in a tour in force";
    ASSERT_TRUE(played.record);
    EXPECT_GE(played.record->checks.size(), 60u) << "a check each second of play";
    for (std::size_t seat = 0; seat < 2; ++seat)
        EXPECT_EQ(played.record->seats[seat].finalScore, played.ending->standings[seat]);

    MatchRun run(FieldDrawing::Undrawn);
    ReplayDriver replay(sourceOf(played.record));
    ASSERT_EQ(replay.build(run), "");
    const auto ending = replay.playThrough(LocalMatch::stepLength());
    ASSERT_TRUE(ending) << "the clock runs out at the record's last step";
    EXPECT_EQ(ending->kind, Kind::PlayedOut);
    EXPECT_FALSE(ending->countsInTour);
    EXPECT_EQ(replay.mismatch(), -1);
    // A mismatch of -1 alone would also hold if nothing had been compared, so the count shows that
    // as many checks were made as the record holds.
    EXPECT_EQ(replay.getChecks(), played.record->checks.size());
    EXPECT_EQ(replay.progress()->played, played.record->steps);
    EXPECT_EQ(ending->standings, played.ending->standings);

    // One held key changed in the record is caught by the checks.
    auto changed = std::make_shared<MatchRecord>(*played.record);
    // Works on a copy, since the driver's record is const and shared. Only the first event with a
    // held key is altered: with just turnLeft held, the flip leaves just turnRight, and with
    // neither held it sets both.
    for (MatchRecord::Event& event : changed->events)
        if (event.kind == MatchRecord::Event::Kind::Actions && event.actions != 0)
        {
            event.actions ^= MatchRecord::turnLeft | MatchRecord::turnRight;
            break;
        }
    ReplayDriver astray(sourceOf(changed));
    ASSERT_EQ(astray.build(run), "");
    astray.playThrough(LocalMatch::stepLength());
    EXPECT_GE(astray.mismatch(), 0);
    run.clear();
}

TEST(ReplayDriverTest, AJumpForwardOrBackLandsWherePlayingStraightThroughDoes)
{
    const LocalMatch played = LocalMatch::play();
    ASSERT_TRUE(played.record);
    const float step = LocalMatch::stepLength();

    // Straight through, one step a frame: the state after each count of steps.
    MatchRun run(FieldDrawing::Undrawn);
    // Entry n is the checksum after n steps, with entry 0 taken right after build. The frame that
    // returns the ending leaves the loop before its push, so a record of N steps fills entries 0
    // to N-1.
    std::vector<std::uint64_t> straight;
    {
        ReplayDriver replay(sourceOf(played.record));
        ASSERT_EQ(replay.build(run), "");
        straight.push_back(run.checksum());
        MatchDriver::Asks one;
        while (!replay.frame(step, one))
            straight.push_back(run.checksum());
    }
    ASSERT_EQ(straight.size(), played.record->steps) << "the last step ends the match";

    ReplayDriver replay(sourceOf(played.record));
    ASSERT_EQ(replay.build(run), "");
    MatchDriver::Asks many;
    many.steps = 3000;
    ASSERT_FALSE(replay.frame(step, many));
    // The jumps build on each other, starting from step 3000, at 120 steps a second: 3000 + 1200 =
    // 4200, then 4200 - 2400 = 1800. Going back 3600 from there would give -1800, which is held at
    // 0, and 25 seconds on from the start is 3000 again.
    const struct
    {
        const char* what;
        int seconds;
        std::uint32_t lands;
    } jumps[] = {
        {"forward", 10, 4200},
        {"back, building the match again", -20, 1800},
        {"back past the start", -30, 0},
        {"forward again", 25, 3000},
    };
    for (const auto& jump : jumps)
    {
        MatchDriver::Asks asks;
        // With no ordinary steps asked for, the jump alone moves the replay, so the step count
        // must match the table exactly.
        asks.steps = 0;
        asks.jumpSeconds = jump.seconds;
        ASSERT_FALSE(replay.frame(step, asks)) << jump.what;
        ASSERT_EQ(replay.progress()->played, jump.lands) << jump.what;
        EXPECT_EQ(run.checksum(), straight[jump.lands]) << jump.what;
    }
    EXPECT_EQ(replay.mismatch(), -1);
    run.clear();
}
