// The same shots on the game's own course at very different frame rates: a player's
// shot must not depend on how fast the machine draws. Every shot is fired once per
// frame rate from the same place, and where and when it comes to rest is compared with
// the same shot at 60 frames a second. Every figure is printed.

#include "CourseMatch.hpp"
#include "FrameRateTable.hpp"
#include "ShotPlanner.hpp"

#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float longestShot = 20.f; // seconds

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

// One scripted shot: a place and a way to fire.
struct ShotCase
{
    std::string name;
    sf::Vector2f start;
    float degrees = 0.f;
};

bool inAnyOf(const CourseMatch& match, const std::vector<sf::FloatRect>& rectangles)
{
    for (const sf::FloatRect& rectangle : rectangles)
        if (match.ballOverlaps(rectangle))
            return true;
    return false;
}

class FrameRates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static sf::Context context;
        match = std::make_unique<CourseMatch>(1);
        ASSERT_EQ(match->failure(), "") << "the playing screen refused the course";
        // Where the car is depends on when a shot is fired, and each row's last frame
        // runs on past the rest by a different amount: the car is parked out of play.
        if (auto car = Quarnel::GameObjectManager::getInstance().getObject("car"))
            car->setActive(false);
    }

    CourseMatch::Roll fire(const ShotCase& shot, const FrameRate& rate)
    {
        match->placeBall(shot.start);
        return match->shoot(shot.degrees, rate.frameTimes, longestShot);
    }

    // The scripted shots: along open grass, through a bunker, out of a bunker, from the
    // grass back into it, along the road, and straight into a wall.
    std::vector<ShotCase> scriptedShots()
    {
        const ShotPlanner planner(*match);
        std::vector<ShotCase> shots;
        const ShotPlanner::Shot grass = planner.longestOpenRun();
        EXPECT_TRUE(grass.found);
        shots.push_back({"grass", grass.start, grass.degrees});

        const ShotPlanner::Shot sand = planner.longestSandRun();
        EXPECT_TRUE(sand.found);
        shots.push_back({"in sand", sand.start, sand.degrees});
        const ShotCase outOfSand{"out of sand", sand.start, sand.degrees + 180.f};
        shots.push_back(outOfSand);
        // Where the shot out of the bunker rests, a shot back the other way rolls into it.
        const CourseMatch::Roll out = fire(outOfSand, referenceFrameRate());
        if (!inAnyOf(*match, match->rectanglesOf("sand")) && !out.respawned)
            shots.push_back({"into sand", out.end, sand.degrees});

        const ShotPlanner::Shot road = planner.longestRoadRun();
        EXPECT_TRUE(road.found);
        shots.push_back({"road", road.start, road.degrees});

        const auto walls = planner.shotsIntoSides({"wall"}, 20.f, 3.f * match->tileSize());
        EXPECT_FALSE(walls.empty());
        if (!walls.empty())
            shots.push_back({"wall", walls.front().shot.start, walls.front().shot.degrees});
        return shots;
    }

    std::unique_ptr<CourseMatch> match;
};

TEST_F(FrameRates, TheSameShotsEndInTheSamePlaceAtTheSameTime)
{
    const std::vector<ShotCase> shots = scriptedShots();
    const FrameRate& reference = referenceFrameRate();
    for (const ShotCase& shot : shots)
    {
        const CourseMatch::Roll expected = fire(shot, reference);
        std::printf("[  figure  ] %-11s from (%.0f, %.0f) at %.0f deg, %s: %.1f px in %.3f s%s\n", shot.name.c_str(),
                    shot.start.x, shot.start.y, shot.degrees, reference.name.c_str(), expected.distance,
                    expected.seconds, expected.rested ? "" : " (still rolling)");
        for (const FrameRate& rate : frameRateTable())
        {
            SCOPED_TRACE(shot.name + " at " + rate.name);
            const CourseMatch::Roll roll = fire(shot, rate);
            const float apart = length(roll.end - expected.end);
            std::printf("[  figure  ]     %-9s: %7.1f px in %6.3f s, %5.1f px from the 60 fps end\n",
                        rate.name.c_str(), roll.distance, roll.seconds, apart);
            EXPECT_TRUE(roll.rested);
            EXPECT_LE(apart, 0.01f * expected.distance);
            EXPECT_NEAR(roll.seconds, expected.seconds, 0.01f * expected.seconds);
        }
    }
}

// At 5 frames a second a frame is longer than the sand's drag allows in one step
// (1/8 s): the shot must still leave the bunker.
TEST_F(FrameRates, AFullShotFromInsideSandAtFiveFramesASecondLeavesTheSand)
{
    const ShotPlanner::Shot sand = ShotPlanner(*match).longestSandRun();
    ASSERT_TRUE(sand.found);
    match->placeBall(sand.start);
    ASSERT_TRUE(inAnyOf(*match, match->rectanglesOf("sand")));

    const CourseMatch::Roll roll = fire({"out of sand", sand.start, sand.degrees + 180.f}, frameRateTable().front());

    std::printf("[  figure  ] out of sand at 5 fps: %.1f px in %.2f s\n", roll.distance, roll.seconds);
    EXPECT_TRUE(roll.rested);
    EXPECT_FALSE(roll.respawned);
    EXPECT_FALSE(inAnyOf(*match, match->rectanglesOf("sand"))) << "the ball rests in the sand";
    EXPECT_GT(roll.distance, 4.f * match->ballRadius());
}

} // namespace
