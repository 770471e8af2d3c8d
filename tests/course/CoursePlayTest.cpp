// How the game's own courses play: for each shipped course a real match built by the
// playing screen, run frame by frame in the game's order, with full-power shots from
// places found on the loaded course. Every measured figure is printed, so a change of
// a course or of its values shows in the test log, not only as pass or fail.

#include "CourseGrid.hpp"
#include "CourseMatch.hpp"
#include "ShotPlanner.hpp"
#include "tests/support/ShippedCourses.hpp"

#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float sixtyFps = 1.f / 60.f;
constexpr float thirtyFps = 1.f / 30.f;
constexpr float longestShot = 20.f; // seconds; a full shot on grass rests after about six

// Everything the test measures goes to the log with this mark in front.
void figure(const char* format, ...) __attribute__((format(printf, 1, 2)));
void figure(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::printf("[  figure  ] %s\n", line);
    std::fflush(stdout);
}

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

// Each case runs on every shipped course (a plain TEST_F case runs on the meadow).
class CoursePlay : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        // One GL context for the whole process keeps the display connection open while
        // the match loads and drops its textures.
        static sf::Context context;
        const bool perCourse = ::testing::UnitTest::GetInstance()->current_test_info()->value_param() != nullptr;
        course = perCourse ? GetParam() : std::string("grassmap.tmx");
        match = std::make_unique<CourseMatch>(1, course);
        ASSERT_EQ(match->failure(), "") << "the playing screen refused " << course;
        figure("course: %s", course.c_str());
    }

    // A full shot on the longest open stretch of grass, at 60 frames a second.
    CourseMatch::Roll grassRoll()
    {
        const ShotPlanner::Shot shot = ShotPlanner(*match).longestOpenRun();
        EXPECT_TRUE(shot.found) << "no open grass on the course";
        const CourseMatch::Roll roll = rollFrom(shot);
        EXPECT_TRUE(roll.rested) << "still rolling after " << longestShot << " s";
        EXPECT_FALSE(roll.touchedAfter) << "ran into something after " << *roll.touchedAfter << " px";
        EXPECT_FALSE(roll.respawned);
        EXPECT_LE(roll.distance, shot.clear) << "left the open grass";
        figure("grass: full shot from (%.0f, %.0f) at %.0f deg over %.0f px of open grass: rests after %.1f px in "
               "%.2f s",
               shot.start.x, shot.start.y, shot.degrees, shot.clear, roll.distance, roll.seconds);
        return roll;
    }

    // A full shot from the planned place, at 60 frames a second.
    CourseMatch::Roll rollFrom(const ShotPlanner::Shot& shot)
    {
        match->placeBall(shot.start);
        return match->shoot(shot.degrees, sixtyFps, longestShot);
    }

    float courseWidth() const { return match->bounds().width; }

    std::string course;
    std::unique_ptr<CourseMatch> match;
};

TEST_P(CoursePlay, FullShotOnGrassRollsAThirdToAHalfOfTheCourseWidth)
{
    const CourseMatch::Roll roll = grassRoll();
    figure("grass: %.1f px is %.1f%% of the %.0f-px course width (wanted 33%% to 50%%)", roll.distance,
           100.f * roll.distance / courseWidth(), courseWidth());
    EXPECT_GE(roll.distance, courseWidth() / 3.f);
    EXPECT_LE(roll.distance, courseWidth() / 2.f);
}

// The ball starts wholly inside a bunker and is fired along the longest way through it;
// it must come to rest still in the sand.
TEST_P(CoursePlay, SandStopsABallInWellUnderHalfTheGrassDistance)
{
    const float onGrass = grassRoll().distance;
    const ShotPlanner::Shot shot = ShotPlanner(*match).longestSandRun();
    ASSERT_TRUE(shot.found) << "no bunker a ball fits in";
    const CourseMatch::Roll roll = rollFrom(shot);
    ASSERT_TRUE(roll.rested);
    bool inSand = false;
    for (const sf::FloatRect& bunker : match->rectanglesOf("sand"))
        inSand = inSand || match->ballOverlaps(bunker);
    figure("sand: full shot from (%.0f, %.0f) at %.0f deg with %.0f px of sand ahead: rests after %.1f px in %.2f s, "
           "%s",
           shot.start.x, shot.start.y, shot.degrees, shot.clear, roll.distance, roll.seconds,
           inSand ? "still in the sand" : "out of the sand");
    figure("sand: %.1f px is %.1f%% of the grass distance (wanted well under 50%%)", roll.distance,
           100.f * roll.distance / onGrass);
    EXPECT_TRUE(inSand) << "a full shot ran out of the longest bunker: the sand does not stop a ball";
    EXPECT_LT(roll.distance, 0.35f * onGrass);
}

// Along the road, in the lane the car leaves free, from one end towards the other.
TEST_P(CoursePlay, RoadLetsABallRollFurtherThanGrass)
{
    const float onGrass = grassRoll().distance;
    const ShotPlanner::Shot shot = ShotPlanner(*match).longestRoadRun();
    ASSERT_TRUE(shot.found) << "no lane on the road";
    const CourseMatch::Roll roll = rollFrom(shot);
    const float onRoad = roll.touchedAfter ? *roll.touchedAfter : roll.distance;
    if (roll.touchedAfter)
        figure("road: full shot from (%.0f, %.0f) at %.0f deg: reaches the far end after %.1f px, still at %.0f px/s",
               shot.start.x, shot.start.y, shot.degrees, onRoad, roll.speedAtTouch);
    else
        figure("road: full shot from (%.0f, %.0f) at %.0f deg: rests after %.1f px in %.2f s", shot.start.x,
               shot.start.y, shot.degrees, onRoad, roll.seconds);
    figure("road: %.1f px is %.0f%% of the grass distance (wanted more than 100%%)", onRoad, 100.f * onRoad / onGrass);
    EXPECT_FALSE(roll.respawned);
    EXPECT_GT(onRoad, onGrass);
}

// On a course with ice, from one edge of a frozen pond across its longest way: the ball
// loses speed far more slowly per pixel on the ice than a full shot on grass does.
TEST_P(CoursePlay, IceLetsABallSlideFurtherThanGrass)
{
    const ShotPlanner::Shot shot = ShotPlanner(*match).longestRunInside("ice");
    if (!shot.found)
        GTEST_SKIP() << course << " has no ice";
    const float onGrass = grassRoll().distance;
    const auto ice = match->rectanglesOf("ice");
    const auto onIce = [&] {
        for (const sf::FloatRect& piece : ice)
            if (match->ballOverlaps(piece))
                return true;
        return false;
    };
    float leftAfter = -1.f;
    float speedOff = 0.f;
    match->placeBall(shot.start);
    const CourseMatch::Roll roll = match->shoot(shot.degrees, sixtyFps, longestShot, [&](int) {
        if (leftAfter < 0.f && !onIce())
        {
            leftAfter = length(match->ballCentre() - shot.start);
            speedOff = length(match->ballBody().getVelocity());
        }
    });
    ASSERT_GT(leftAfter, 0.f) << "the ball came to rest on the ice";
    const float fullSpeed = Birdivane::Component_PlayerMovement::MaxPower * match->ballBody().getInverseMass() / 100.f;
    // Speed lost per pixel: on grass a full shot loses all of it over the grass distance.
    const float grassLoss = fullSpeed / onGrass;
    const float iceLoss = (fullSpeed - speedOff) / leftAfter;
    figure("ice: full shot from (%.0f, %.0f) at %.0f deg with %.0f px of ice ahead: leaves the ice after %.1f px at "
           "%.0f of %.0f px/s, rests %.1f px from its start",
           shot.start.x, shot.start.y, shot.degrees, shot.clear, leftAfter, speedOff, fullSpeed, roll.distance);
    figure("ice: %.2f px/s lost per pixel, %.0f%% of grass's %.2f (wanted under 80%%)", iceLoss,
           100.f * iceLoss / grassLoss, grassLoss);
    EXPECT_LT(iceLoss, 0.8f * grassLoss);
}

// One full shot straight into one side of a wall or block, followed until the ball rests.
struct SideHit
{
    bool hit = false;
    float speedIn = 0.f;   // px/s at the end of the frame before the first contact
    float speedOut = 0.f;  // px/s at the end of the first frame after the contact ended
    bool cameBack = false; // the ball left the side moving away from it
    float deepest = 0.f;   // how far the ball's edge went past the side, px
    bool pastMiddle = false;
    bool leftField = false;
    CourseMatch::Roll roll;
};

SideHit fireAt(CourseMatch& match, const ShotPlanner::WallShot& target, const sf::FloatRect& field)
{
    SideHit result;
    const float r = match.ballRadius();
    const sf::Vector2f n = target.normal;
    const sf::FloatRect& box = target.rectangle;
    const sf::Vector2f onSide(n.x > 0.f ? box.left + box.width : box.left, n.y > 0.f ? box.top + box.height : box.top);
    const float thickness = n.x != 0.f ? box.width : box.height;
    float lastSpeed = 0.f;
    bool inContact = false;
    bool over = false;
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    match.placeBall(target.shot.start);
    bool sentBack = false;
    sf::Vector2f previous = target.shot.start;
    result.roll = match.shoot(target.shot.degrees, thirtyFps, longestShot, [&](int) {
        const sf::Vector2f c = match.ballCentre();
        // A ball that rolls on into water goes back to its tee: where it is from then on
        // says nothing about the wall.
        sentBack = sentBack || match.ballCircle().isTrigger() || length(c - previous) > 100.f;
        previous = c;
        if (sentBack)
            return;
        const float outside = (c.x - onSide.x) * n.x + (c.y - onSide.y) * n.y; // centre's distance in front
        result.deepest = std::max(result.deepest, r - outside);
        result.pastMiddle = result.pastMiddle || outside < -thickness / 2.f;
        result.leftField = result.leftField || !field.contains(c);
        bool touching = false;
        for (const auto& contact : physics.getCollisions())
            touching = touching || (contact.first == target.shape && contact.second == &match.ballCircle()) ||
                       (contact.second == target.shape && contact.first == &match.ballCircle());
        const sf::Vector2f v = match.ballBody().getVelocity();
        if (touching && !result.hit)
        {
            result.hit = true;
            result.speedIn = lastSpeed;
        }
        if (result.hit && !touching && inContact && !over)
        {
            over = true;
            result.speedOut = length(v);
            result.cameBack = v.x * n.x + v.y * n.y > 0.f;
        }
        inContact = touching;
        lastSpeed = length(v);
    });
    return result;
}

class CourseWalls : public CoursePlay
{
protected:
    // The field: the tiles a ball can reach from player 1's tee when only the solid
    // shapes stand in the way.
    sf::FloatRect field() const
    {
        std::vector<sf::FloatRect> solids;
        for (const char* name : {"wall", "block", "car"})
            for (const sf::FloatRect& r : match->rectanglesOf(name))
                solids.push_back(r);
        const CourseGrid grid(match->bounds(), match->tileSize(), solids);
        return grid.extentOf(grid.stepsFrom(grid.tileAt(match->ballCircle().getSpawnPosition() +
                                                         sf::Vector2f(match->ballRadius(), match->ballRadius()))));
    }

    // A wall may be played at from the road too (a course can run its road along a wall).
    std::vector<ShotPlanner::WallShot> sides(float gap) const
    {
        return ShotPlanner(*match).shotsIntoSides({"wall", "block"}, gap, 3.f * match->tileSize(),
                                                  {"goalZone", "road"});
    }
};

// Every solid rectangle is hit on each of its sides that faces the field, from a few
// distances so that the contact falls at different points of the 30 fps step.
TEST_P(CourseWalls, AFullShotAtThirtyFramesASecondNeverPassesThroughAWallOrLeavesTheCourse)
{
    const sf::FloatRect inside = field();
    figure("walls: the field a ball can reach is (%.0f, %.0f) to (%.0f, %.0f)", inside.left, inside.top,
           inside.left + inside.width, inside.top + inside.height);
    std::size_t rectanglesSeen = 0;
    for (const char* name : {"wall", "block"})
        rectanglesSeen += match->rectanglesOf(name).size();
    ASSERT_GE(rectanglesSeen, 5u) << "four outer walls and at least one block";

    for (float gap : {2.f, 11.f, 20.f})
    {
        const auto targets = sides(gap);
        std::vector<const Quarnel::Component_Hitable*> hitShapes;
        for (const ShotPlanner::WallShot& target : targets)
        {
            SCOPED_TRACE(target.object + " " + target.side + " side, fired from " + std::to_string(gap) + " px");
            const SideHit hit = fireAt(*match, target, inside);
            figure("walls: %-5s (%5.0f, %5.0f) %-6s side, from %2.0f px: in at %3.0f px/s, ball's edge %4.1f px past "
                   "the side at most, rests at (%4.0f, %4.0f) after %.1f s%s",
                   target.object.c_str(), target.rectangle.left, target.rectangle.top, target.side.c_str(), gap,
                   hit.speedIn, hit.deepest, hit.roll.end.x, hit.roll.end.y, hit.roll.seconds,
                   hit.roll.respawned ? " (rolled on into water and went back to its tee)" : "");
            EXPECT_TRUE(hit.hit) << "the shot never reached the side";
            EXPECT_FALSE(hit.pastMiddle) << "the ball's centre passed the middle of the wall: it goes through";
            EXPECT_FALSE(hit.leftField) << "the ball left the course";
            EXPECT_TRUE(hit.roll.rested);
            EXPECT_TRUE(inside.contains(hit.roll.end));
            EXPECT_EQ(Quarnel::PhysicsManager::getInstance().countOverlaps(&match->ballCircle()), 0)
                << "the ball rests inside something solid";
            hitShapes.push_back(target.shape);
        }
        // Every solid rectangle has at least one side towards the field.
        for (const char* name : {"wall", "block"})
            for (const Quarnel::Component_Hitable* shape : match->shapesOf(name))
                EXPECT_NE(std::find(hitShapes.begin(), hitShapes.end(), shape), hitShapes.end())
                    << "a " << name << " rectangle no shot could reach";
    }
}

TEST_P(CourseWalls, ABallReboundsFromEveryWallWithLessSpeedThanItCame)
{
    const sf::FloatRect inside = field();
    const auto targets = sides(20.f);
    ASSERT_FALSE(targets.empty());
    for (const ShotPlanner::WallShot& target : targets)
    {
        SCOPED_TRACE(target.object + " " + target.side + " side");
        const SideHit hit = fireAt(*match, target, inside);
        figure("rebound: %-5s (%5.0f, %5.0f) %-6s side: in at %5.1f px/s, out at %5.1f px/s (%.0f%%)%s",
               target.object.c_str(), target.rectangle.left, target.rectangle.top, target.side.c_str(), hit.speedIn,
               hit.speedOut, hit.speedIn > 0.f ? 100.f * hit.speedOut / hit.speedIn : 0.f,
               hit.cameBack ? "" : ", did not come away");
        ASSERT_TRUE(hit.hit);
        EXPECT_TRUE(hit.cameBack) << "the ball stuck to the side instead of rebounding";
        EXPECT_GT(hit.speedOut, 0.f);
        EXPECT_LT(hit.speedOut, hit.speedIn);
    }
}

// On the course's tiles, with every tile that water or a solid shape covers any part of
// taken out, each goal location's zone centre can be reached from each ball's tee.
TEST_P(CoursePlay, EveryGoalLocationCanBeReachedFromEveryTeeWithoutCrossingWaterOrWalls)
{
    std::vector<sf::FloatRect> blockers = match->rectanglesOf("water");
    std::vector<std::string> balls;
    for (int p = 1; Quarnel::GameObjectManager::getInstance().getObject("player" + std::to_string(p)); ++p)
        balls.push_back("player" + std::to_string(p));
    for (Quarnel::Component_Hitable* shape : Quarnel::PhysicsManager::getInstance().getShapes())
    {
        const auto* rectangle = dynamic_cast<Quarnel::Component_HitRectangle*>(shape);
        if (rectangle && !rectangle->isTrigger())
            blockers.push_back(rectangle->getWorldRect());
    }
    const CourseGrid grid(match->bounds(), match->tileSize(), blockers);
    figure("paths: %d x %d tiles, %d open", grid.columns(), grid.rows(), grid.openCount());

    const auto zones = match->rectanglesOf("goalZone");
    ASSERT_FALSE(zones.empty());
    const sf::Vector2f half(zones.front().width / 2.f, zones.front().height / 2.f);
    std::vector<sf::Vector2f> goals;
    for (int k = 0;; ++k)
    {
        const auto location = Quarnel::GameObjectManager::getInstance().getObject("goalLocation" + std::to_string(k));
        if (!location)
            break;
        goals.push_back(location->getPosition() + half);
    }
    ASSERT_GE(goals.size(), 4u);
    ASSERT_EQ(balls.size(), 4u);

    for (const std::string& name : balls)
    {
        const auto circles = match->shapesOf(name);
        ASSERT_EQ(circles.size(), 1u) << name;
        const auto* circle = dynamic_cast<const Quarnel::Component_HitCircle*>(circles.front());
        ASSERT_TRUE(circle) << name;
        const sf::Vector2i tee = grid.tileAt(circle->getWorldCentre());
        const std::vector<int> steps = grid.stepsFrom(tee);
        std::string line;
        for (std::size_t k = 0; k < goals.size(); ++k)
        {
            const int n = grid.stepsTo(steps, grid.tileAt(goals[k]));
            line += " " + (n < 0 ? std::string("none") : std::to_string(n));
            EXPECT_GE(n, 0) << name << " cannot reach goalLocation" << k;
        }
        figure("paths: %s's tee (%d, %d): tiles to goal locations 0..%zu:%s", name.c_str(), tee.x, tee.y,
               goals.size() - 1, line.c_str());
    }
}

const auto courseName = [](const ::testing::TestParamInfo<std::string>& info) {
    return courseTestName(info.param);
};
INSTANTIATE_TEST_SUITE_P(ShippedCourses, CoursePlay, ::testing::ValuesIn(shippedCourses), courseName);
INSTANTIATE_TEST_SUITE_P(ShippedCourses, CourseWalls, ::testing::ValuesIn(shippedCourses), courseName);

} // namespace
