#include "game/replay/MatchRecorder.hpp"
#include "game/replay/RecordCursor.hpp"

#include <gtest/gtest.h>

#include <random>

using Birdivane::MatchRecord;
using Birdivane::MatchRecorder;
using Birdivane::RecordCursor;

namespace
{

struct Moment
{
    std::array<std::uint8_t, MatchRecord::maxSeats> bits{};
    bool paused = false;
};

// Three seats that hold, let go and turn for spells of a few steps, with two pauses.
std::vector<Moment> playedSteps()
{
    std::mt19937 random(7);
    std::vector<Moment> steps(3000);
    Moment now;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        for (std::size_t seat = 0; seat < 3; ++seat)
            if (random() % 9 == 0)
                now.bits[seat] = static_cast<std::uint8_t>(random() % 16);
        now.paused = (i >= 500 && i < 700) || (i >= 2000 && i < 2001);
        // A fourth seat's bits are passed too, but the match has three seats.
        now.bits[3] = static_cast<std::uint8_t>(i % 16);
        steps[i] = now;
    }
    return steps;
}

} // namespace

// What a cursor plays back is, step by step, what the recorder was told; only changes are
// kept; the checks come back at their steps.
TEST(MatchRecorder, TheCursorPlaysBackEveryStepAsItWasTold)
{
    MatchRecord header;
    header.seats.resize(3);
    MatchRecorder recorder;
    recorder.start(header);
    const std::vector<Moment> steps = playedSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        recorder.step(steps[i].bits, steps[i].paused);
        if (i % 120 == 119)
            recorder.check(i * 31);
    }
    const MatchRecord& record = recorder.getRecord();
    EXPECT_EQ(record.steps, steps.size());
    EXPECT_LT(record.events.size(), steps.size() / 2) << "only changes are kept";
    EXPECT_EQ(record.checks.size(), steps.size() / 120);

    RecordCursor cursor(record);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        ASSERT_FALSE(cursor.isDone()) << i;
        cursor.step();
        ASSERT_EQ(cursor.getStep(), i);
        for (std::size_t seat = 0; seat < 3; ++seat)
            ASSERT_EQ(cursor.seatBits(seat), steps[i].bits[seat]) << "step " << i << " seat " << seat;
        ASSERT_EQ(cursor.seatBits(3), 0) << "a seat the match lacks reads nothing";
        ASSERT_EQ(cursor.isPaused(), steps[i].paused) << i;
        ASSERT_EQ(cursor.hasCheck(), i % 120 == 119) << i;
        EXPECT_TRUE(cursor.checkMatches(i * 31));
        if (cursor.hasCheck())
        {
            EXPECT_FALSE(cursor.checkMatches(i * 31 + 1)) << "a different state at step " << i;
        }
    }
    EXPECT_TRUE(cursor.isDone());
}
