// Every match option changes the match it is built into: a table of option combinations,
// each played on the meadow through the real playing screen. Each row is checked for the
// clock running out at its length, balls knocking or passing through each other, the car
// and the goal zone at their speed, and a full shot rolling as far as the seat's handicap
// says. The measured figures are printed.

#include "CourseMatch.hpp"
#include "ShotPlanner.hpp"

#include "tests/support/EmptyScreen.hpp"
#include "core/GameStateManager.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/Player.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{

using Birdivane::HazardSpeed;
using Birdivane::MatchOptions;

constexpr float sixtyFps = 1.f / 60.f;

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

MatchOptions options(int seconds, bool collide, HazardSpeed speed, int seatOnePower)
{
    MatchOptions chosen;
    chosen.lengthSeconds = seconds;
    chosen.ballsCollide = collide;
    chosen.hazardSpeed = speed;
    chosen.powerPercent[0] = seatOnePower;
    return chosen;
}

std::string describe(const MatchOptions& chosen)
{
    return Birdivane::rulesLine(chosen) + ", seat 1 at " + std::to_string(chosen.powerPercent[0]) + " %";
}

class MatchOptionsEffect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static sf::Context context;
        for (const char* name : {"VictoryState", "MenuState", "TourCardState"})
            Quarnel::GameStateManager::getInstance().registerState(name, std::make_shared<EmptyScreen>());
    }

    void TearDown() override { Birdivane::NextMatch::getInstance().setOptions(MatchOptions()); }

    // A two-player match on the meadow by these options, past its start card.
    std::unique_ptr<CourseMatch> start(const MatchOptions& chosen)
    {
        Birdivane::NextMatch::getInstance().setOptions(chosen);
        auto match = std::make_unique<CourseMatch>(2);
        EXPECT_EQ(match->failure(), "");
        return match;
    }

    // Seconds of play the car takes for the first `pixels` of its track. The car's speed
    // depends on where it is, so the time to a place, not the way made in a time, scales
    // exactly with its speed.
    static float carTime(CourseMatch& match, float pixels)
    {
        auto car = Quarnel::GameObjectManager::getInstance().getObject("car");
        const sf::Vector2f from = car->getPosition();
        while (length(car->getPosition() - from) < pixels && match.stepsRun() < 60L * 120L)
            match.frame(match.stepLength());
        return static_cast<float>(match.stepsRun()) * match.stepLength();
    }

    // A full shot of player 1 along the longest open grass; how far it rolled.
    static float fullShot(CourseMatch& match)
    {
        const ShotPlanner::Shot shot = ShotPlanner(match).longestOpenRun();
        EXPECT_TRUE(shot.found);
        match.placeBall(shot.start);
        const CourseMatch::Roll roll = match.shoot(shot.degrees, sixtyFps, 20.f);
        EXPECT_TRUE(roll.rested);
        EXPECT_FALSE(roll.respawned);
        EXPECT_FALSE(roll.touchedAfter) << "ran into something after " << *roll.touchedAfter << " px";
        EXPECT_LE(roll.distance, shot.clear) << "left the open grass";
        return roll.distance;
    }

    // Player 2's ball put at rest four radii ahead of player 1's on the open grass, and a
    // full shot of player 1 straight at it: whether player 2's ball was moved, and how far
    // player 1's went.
    static std::pair<bool, float> shotThroughBall(CourseMatch& match)
    {
        const ShotPlanner::Shot shot = ShotPlanner(match).longestOpenRun();
        match.placeBall(shot.start);
        const float a = shot.degrees * 3.1415927f / 180.f;
        const sf::Vector2f ahead = shot.start + sf::Vector2f(std::cos(a), std::sin(a)) * (4.f * match.ballRadius());
        const auto& other = *match.screen().getPlayers().at(1);
        other.gameObject->setPosition(other.gameObject->getPosition() + ahead - other.hitCircle->getWorldCentre());
        other.gameObject->getRigidBody()->setVelocity({});
        other.hitCircle->setTrigger(false);
        const CourseMatch::Roll roll = match.shoot(shot.degrees, sixtyFps, 20.f);
        return {length(other.hitCircle->getWorldCentre() - ahead) > 1.f, roll.distance};
    }

    // Plays on until the goal zone first sets off; the seconds of play until then.
    static float untilTheZoneMoves(CourseMatch& match)
    {
        auto zone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
        const auto mover = zone->getComponent<Quarnel::Component_GoalAreaMovement>();
        while (!mover->isMoving() && match.stepsRun() < 60L * 120L)
            match.frame(match.stepLength());
        return static_cast<float>(match.stepsRun()) * match.stepLength();
    }

    // Plays the clock out; the seconds of play it took from the end of the countdown.
    static float playOut(CourseMatch& match)
    {
        const auto& timer = match.screen().getTimer();
        while (timer->getRemainingTime() > 0 && match.stepsRun() < 400L * 120L)
            match.frame(match.stepLength());
        return static_cast<float>(match.stepsRun()) * match.stepLength();
    }
};

TEST_F(MatchOptionsEffect, EachCombinationPlaysByItsOptions)
{
    // The plain match first: the others are measured against it.
    const MatchOptions rows[] = {MatchOptions(), options(60, false, HazardSpeed::Wild, 120),
                                 options(90, true, HazardSpeed::Calm, 80),
                                 options(300, false, HazardSpeed::Normal, 110)};
    float plainCar = 0.f;
    float plainRoll = 0.f;
    for (const MatchOptions& row : rows)
    {
        SCOPED_TRACE(describe(row));
        auto match = start(row);
        ASSERT_EQ(match->screen().getTimer()->getRemainingTime(), row.lengthSeconds);

        const float car = carTime(*match, 60.f);
        const float zoneOff = untilTheZoneMoves(*match);
        const auto [moved, through] = shotThroughBall(*match);
        const float roll = fullShot(*match);
        const float played = playOut(*match);
        std::printf("[  figure  ] %s: car's first 60 px in %.2f s, a ball in the way %s (shot rolled %.0f px), "
                    "full shot %.0f px (%.0f %% of the course's width), goal zone first moves after %.2f s of play, clock ran out after %.2f s\n",
                    describe(row).c_str(), static_cast<double>(car), moved ? "knocked" : "passed through",
                    static_cast<double>(through), static_cast<double>(roll),
                    static_cast<double>(100.f * roll / match->bounds().width), static_cast<double>(zoneOff),
                    static_cast<double>(played));

        // The clock sums its steps in single precision, which drifts a few steps in 300 s.
        EXPECT_NEAR(played, static_cast<float>(row.lengthSeconds), 0.1f);
        EXPECT_EQ(moved, row.ballsCollide);
        if (!row.ballsCollide)
        {
            EXPECT_GT(through, 5.f * match->ballRadius()) << "stopped at the other ball";
        }
        // The zone rests 15 s at normal speed, twice as long calm, half as long wild.
        EXPECT_NEAR(zoneOff, 15.f / row.hazardFactor(), 0.05f);
        if (plainCar == 0.f)
        {
            plainCar = car;
            plainRoll = roll;
            continue;
        }
        EXPECT_NEAR(plainCar / car, row.hazardFactor(), 0.05f);
        // A roll's length goes with the speed the shot gives, so with the handicap.
        EXPECT_NEAR(roll / plainRoll, row.powerFactor(0), 0.05f);
    }
}

} // namespace

// The start card's place in a tour says when the courses come at random.
TEST(TourPlace, SaysTheCourseAndWhenTheOrderIsRandom)
{
    const struct
    {
        int number, count;
        Birdivane::TourOrder order;
        std::string line;
    } cases[] = {
        {1, 3, Birdivane::TourOrder::PickerOrder, "course 1 of 3"},
        {2, 5, Birdivane::TourOrder::Random, "course 2 of 5, courses in random order"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Birdivane::tourPlace(c.number, c.count, c.order), c.line);
}
