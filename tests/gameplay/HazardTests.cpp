// The car driving its track and the goal zone roaming between its locations.

#include "engine/Component_CarMovement.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

using Quarnel::Component_CarMovement;
using Quarnel::Component_GoalAreaMovement;
using Quarnel::GameObject;

namespace
{

// Tracks start at 300 on their axis; the other coordinate is 77 and must stay.
constexpr float Start = 300.f;
constexpr float Across = 77.f;

sf::Vector2f onTrack(bool horizontal, float progress)
{
    return horizontal ? sf::Vector2f(Start + progress, Across) : sf::Vector2f(Across, Start + progress);
}

// One frame of a 400-pixel track. Speed = (400 p - p^2) / 400 + 1: 1 at the ends,
// 101 in the middle; the direction flips past 399 going out and below 1 coming back.
struct CarStep
{
    bool horizontal;
    bool forward;
    float progress;
    float deltaTime;
    float expectedProgress;
    bool expectedForward;
};

void PrintTo(const CarStep& c, std::ostream* os)
{
    *os << (c.horizontal ? "along x" : "along y") << (c.forward ? " out" : " back") << " at " << c.progress << " for "
        << c.deltaTime << " s";
}

class CarStepTest : public ::testing::TestWithParam<CarStep>
{
};

TEST_P(CarStepTest, CarMovesByItsSpeedAtThatPlaceAndTurnsAtTheEnds)
{
    const CarStep& c = GetParam();
    GameObject car;
    car.setPosition(onTrack(c.horizontal, c.progress));
    Component_CarMovement movement(&car, c.horizontal, c.forward, 400, Start);
    movement.update(c.deltaTime);
    const sf::Vector2f expected = onTrack(c.horizontal, c.expectedProgress);
    EXPECT_NEAR(car.getPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(car.getPosition().y, expected.y, 1e-3f);
    EXPECT_EQ(movement.isForward(), c.expectedForward);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, CarStepTest,
    ::testing::Values(CarStep{false, true, 0.f, 0.5f, 0.5f, true},        // 1 px/s at the start
                      CarStep{false, true, 200.f, 0.1f, 210.1f, true},    // 101 px/s in the middle
                      CarStep{false, true, 399.f, 1.f, 400.9975f, true},  // 399 is not past 399
                      CarStep{false, true, 399.5f, 1.f, 398.000625f, false},
                      CarStep{false, false, 1.f, 1.f, -0.9975f, false},   // 1 is not below 1
                      CarStep{false, false, 0.5f, 1.f, 1.999375f, true},
                      CarStep{true, true, 100.f, 0.1f, 107.6f, true},     // along x: 76 px/s
                      CarStep{true, false, 300.f, 0.5f, 262.f, false}));

TEST(CarMovement, CarDrivesBackAndForthWithinItsTrack)
{
    GameObject car;
    car.setPosition(Across, Start);
    Component_CarMovement movement(&car, false, true, 400, Start);
    float lowest = 0.f, highest = 0.f;
    int turns = 0;
    bool forward = movement.isForward();
    // 30 s of 60 frames per second: out in about 11 s, back in about 11 s more.
    for (int frame = 0; frame < 1800; ++frame)
    {
        movement.update(1.f / 60.f);
        const float progress = car.getPosition().y - Start;
        lowest = std::min(lowest, progress);
        highest = std::max(highest, progress);
        turns += movement.isForward() != forward;
        forward = movement.isForward();
        EXPECT_EQ(car.getPosition().x, Across);
    }
    EXPECT_EQ(turns, 2);
    EXPECT_GT(lowest, -0.1f);
    EXPECT_GT(highest, 399.f);
    EXPECT_LT(highest, 400.1f);
}

TEST(CarMovement, CarThrownPastTheEndByALongFrameComesBack)
{
    GameObject car;
    car.setPosition(Across, Start + 200.f);
    Component_CarMovement movement(&car, false, true, 400, Start);
    movement.update(5.f); // 101 px/s for 5 s: 705, far past the end
    ASSERT_NEAR(car.getPosition().y - Start, 705.f, 1e-3f);
    for (int frame = 0; frame < 600; ++frame)
        movement.update(1.f / 60.f);
    EXPECT_NEAR(car.getPosition().y - Start, 695.f, 1e-2f) << "back at the end speed of 1 px/s";
    EXPECT_FALSE(movement.isForward());
}

TEST(CarMovement, TrackWithoutLengthKeepsTheCarParked)
{
    for (int distance : {0, -5})
    {
        GameObject car;
        car.setPosition(Across, Start);
        Component_CarMovement movement(&car, false, true, distance, Start);
        movement.update(1.f);
        EXPECT_EQ(car.getPosition(), sf::Vector2f(Across, Start)) << distance;
    }
}

// The goal zone at (50, 50), which is none of its three locations.
class GoalZoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zone.setPosition(50.f, 50.f);
        movement = std::make_unique<Component_GoalAreaMovement>(&zone, locations, 15.f);
        movement->setRandomEngine(engine);
    }

    // Updates in frames of `deltaTime` until the zone stops gliding; the frame count.
    int glide(float deltaTime)
    {
        int frames = 0;
        while (movement->isMoving() && frames < 10000)
        {
            movement->update(deltaTime);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<const std::vector<sf::Vector2f>> locations =
        std::make_shared<const std::vector<sf::Vector2f>>(std::vector<sf::Vector2f>{{0.f, 0.f}, {100.f, 0.f}, {0.f, 100.f}});
    std::mt19937 engine{20261215};
    GameObject zone;
    std::unique_ptr<Component_GoalAreaMovement> movement;
};

TEST_F(GoalZoneTest, ZoneRestsFifteenSecondsThenHeadsForAnotherLocation)
{
    movement->update(14.75f);
    EXPECT_FALSE(movement->isMoving());
    movement->update(0.25f);
    EXPECT_TRUE(movement->isMoving());
    EXPECT_NE(movement->getTargetIndex(), 0) << "the first move never goes to location 0";
    EXPECT_EQ(movement->getElapsed(), 0.f);
    EXPECT_EQ(zone.getPosition(), sf::Vector2f(50.f, 50.f)) << "the glide starts with the next frame";
}

TEST_F(GoalZoneTest, ZoneGlidesByTheFrameTimesShareAndSnapsWithinHalfAPixel)
{
    movement->update(15.f);
    const sf::Vector2f target = (*locations)[static_cast<std::size_t>(movement->getTargetIndex())];

    movement->update(0.5f);
    EXPECT_EQ(zone.getPosition(), sf::Vector2f(50.f, 50.f) + (target - sf::Vector2f(50.f, 50.f)) * 0.5f);

    // From 25 pixels off, six more halvings leave 0.390625; the seventh frame snaps.
    EXPECT_EQ(glide(0.5f), 7);
    EXPECT_EQ(zone.getPosition(), target);

    // The snap frame already counts towards the next rest of 15 s.
    movement->update(14.f);
    EXPECT_FALSE(movement->isMoving());
    movement->update(0.5f);
    EXPECT_TRUE(movement->isMoving());
}

TEST_F(GoalZoneTest, FrameOfASecondOrMoreLandsOnTheTargetInsteadOfBeyond)
{
    movement->update(15.f);
    const sf::Vector2f target = (*locations)[static_cast<std::size_t>(movement->getTargetIndex())];
    movement->update(3.f);
    EXPECT_EQ(zone.getPosition(), target);
}

TEST_F(GoalZoneTest, NextTargetIsNeverTheCurrentOneAndEvenlySpreadOverTheOthers)
{
    // counts[from][to] over about 3000 moves: with 2-second rests and 1-second frames
    // a move starts every third frame (pick, glide, snap + first second of rest).
    std::array<std::array<int, 3>, 3> counts{};
    movement = std::make_unique<Component_GoalAreaMovement>(&zone, locations, 2.f);
    movement->setRandomEngine(engine);
    for (int frame = 0; frame < 9000; ++frame)
    {
        const bool wasMoving = movement->isMoving();
        const int from = movement->getTargetIndex();
        movement->update(1.f);
        if (wasMoving || !movement->isMoving())
            continue;
        const int to = movement->getTargetIndex();
        ASSERT_NE(to, from) << "frame " << frame;
        ++counts[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
    }
    // About 1000 moves leave each place; each of the two others takes about half
    // (the engine's seed is fixed, so these shares are the same on every run).
    for (std::size_t place = 0; place < 3; ++place)
    {
        const int leaving = counts[place][0] + counts[place][1] + counts[place][2];
        for (std::size_t next = 0; next < 3; ++next)
        {
            if (next == place)
                continue;
            EXPECT_NEAR(static_cast<double>(counts[place][next]) / leaving, 0.5, 0.06) << place << " -> " << next;
        }
    }
}

TEST_F(GoalZoneTest, ZoneWithFewerThanTwoLocationsStaysWhereItIs)
{
    const std::shared_ptr<const std::vector<sf::Vector2f>> cases[] = {
        nullptr, std::make_shared<const std::vector<sf::Vector2f>>(),
        std::make_shared<const std::vector<sf::Vector2f>>(std::vector<sf::Vector2f>{{400.f, 400.f}})};
    for (const auto& few : cases)
    {
        Component_GoalAreaMovement stuck(&zone, few, 15.f);
        for (int frame = 0; frame < 3; ++frame)
            stuck.update(100.f);
        EXPECT_FALSE(stuck.isMoving());
        EXPECT_EQ(zone.getPosition(), sf::Vector2f(50.f, 50.f));
    }
}

TEST(GoalZoneEngine, TheRunsEngineIsMadeOnce)
{
    EXPECT_EQ(&Component_GoalAreaMovement::sharedEngine(), &Component_GoalAreaMovement::sharedEngine());
}

} // namespace
