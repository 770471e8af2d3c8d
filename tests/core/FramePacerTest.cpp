// The frame cap: frames end no sooner than a refresh period apart, however little work
// they take, on a fake clock and a fake sleep, so no real time is measured.
#include "core/FramePacer.hpp"
#include "core/Game.hpp"
#include "core/RefreshRate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Quarnel::FramePacer;

namespace
{

// A clock that only moves when the loop works or sleeps.
struct FakeTime
{
    double now = 100.0;
    std::vector<double> sleeps;

    FramePacer pacer()
    {
        return FramePacer([this] { return now; },
                          [this](double seconds) {
                              sleeps.push_back(seconds);
                              now += seconds;
                          });
    }
};

// Runs frames of the given work lengths and answers when each frame ended.
std::vector<double> frameEnds(FakeTime& time, FramePacer& pacer, const std::vector<double>& work)
{
    std::vector<double> ends;
    for (double seconds : work)
    {
        time.now += seconds;
        pacer.endFrame();
        ends.push_back(time.now);
    }
    return ends;
}

TEST(FramePacer, FramesOfLittleWorkEndOnePeriodApart)
{
    FakeTime time;
    FramePacer pacer = time.pacer();
    pacer.setRate(60.0);
    const std::vector<double> ends = frameEnds(time, pacer, std::vector<double>(600, 0.001));
    // Ten seconds of frames at 60 a second: 600 frames take ten seconds, not 0.6.
    EXPECT_NEAR(ends.back() - ends.front(), 599.0 / 60.0, 1e-6);
    for (std::size_t i = 1; i < ends.size(); ++i)
        EXPECT_NEAR(ends[i] - ends[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

TEST(FramePacer, SlowAndLateFramesAreNotSleptOrRushed)
{
    struct Row
    {
        const char* what;
        std::vector<double> work;
        std::vector<double> gaps; // between consecutive frame ends
    };
    const double p = 1.0 / 50.0;
    const std::vector<Row> rows = {
        {"a frame longer than a period ends when done", {0.001, 0.05, 0.001}, {0.05, p}},
        {"after a stall the frames keep the period, not a burst", {0.001, 1.0, 0.001, 0.001}, {1.0, p, p}},
        {"work under a period is topped up to it", {0.001, 0.015, 0.019}, {p, p}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        FakeTime time;
        FramePacer pacer = time.pacer();
        pacer.setRate(50.0);
        const std::vector<double> ends = frameEnds(time, pacer, row.work);
        ASSERT_EQ(ends.size(), row.gaps.size() + 1);
        for (std::size_t i = 0; i < row.gaps.size(); ++i)
            EXPECT_NEAR(ends[i + 1] - ends[i], row.gaps[i], 1e-9) << "gap " << i;
    }
}

TEST(FramePacer, NoRateLeavesTheLoopUnpaced)
{
    FakeTime time;
    FramePacer pacer = time.pacer();
    for (double rate : {0.0, -5.0, std::nan("")})
    {
        pacer.setRate(rate);
        frameEnds(time, pacer, {0.001, 0.001, 0.001});
        EXPECT_EQ(pacer.getRate(), 0.0);
    }
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(RefreshRate, ARateNoDisplayHasFallsBackTo60)
{
    EXPECT_EQ(Quarnel::RefreshRate::orFallback(144.0), 144.0);
    EXPECT_EQ(Quarnel::RefreshRate::orFallback(59.0), 59.0);
    for (double broken : {0.0, -60.0, 0.5, 5000.0, std::nan("")})
        EXPECT_EQ(Quarnel::RefreshRate::orFallback(broken), 60.0) << broken;
}

// This program never touches the game otherwise, so it sees the game as it starts.
TEST(GameAtStart, VerticalSyncIsOn)
{
    EXPECT_TRUE(Quarnel::Game::getInstance().hasVerticalSync());
}

} // namespace
