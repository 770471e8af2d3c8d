// Sand and road, the goal zone and the water acting on balls through the physics step.

#include "FieldFixture.hpp"

#include "game/match/Collision_ChangePlayerDrag.hpp"
#include "game/match/Collision_DestroyPlayer.hpp"
#include "game/match/Collision_IncreaseScore.hpp"
#include "game/match/Component_Score.hpp"

#include <functional>

using Birdivane::Collision_ChangePlayerDrag;
using Birdivane::Collision_DestroyPlayer;
using Birdivane::Collision_IncreaseScore;
using Birdivane::Component_Score;
using FieldFixture::makeBall;
using FieldFixture::makeZone;
using Quarnel::PhysicsManager;

namespace
{

class ZoneTest : public FieldFixture::FieldTest
{
protected:
    // A ball as Player::init leaves it for the zones: tagged, with a score.
    std::shared_ptr<Quarnel::GameObject> makePlayerBall(const std::string& name, sf::Vector2f position,
                                                        float drag = 0.f, float score = 0.f)
    {
        auto ball = makeBall(name, position, 10.f, 1.f, drag);
        ball->addTag("PLAYER");
        auto scoreComponent = std::make_shared<Component_Score>(ball.get(), name, 9, sf::Vector2f(), "Luckiest", 24);
        scoreComponent->setValue(score);
        ball->addComponent(scoreComponent);
        return ball;
    }

    static float scoreOf(const std::shared_ptr<Quarnel::GameObject>& ball)
    {
        return ball->getComponent<Component_Score>()->getValue();
    }

    float frameTime = 0.f;
};

// Inside a drag zone the ball's total drag for the next step is the zone's; outside
// it is the ball's own again. Ball drag 0.5, steps of 0.1 s, 100 px/s at the start.
struct DragCase
{
    float zoneDrag;
    float insideSpeed;  // after one step inside: 100 x (1 - min(1, zoneDrag x 0.1))
    float outsideSpeed; // after a further step outside: insideSpeed x (1 - 0.05)
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << "zone drag " << c.zoneDrag;
}

class DragZoneTest : public ZoneTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(DragZoneTest, ZoneDragActsOnlyWhileTheBallOverlapsIt)
{
    const DragCase& c = GetParam();
    auto sand = makeZone("sand", sf::FloatRect(100.f, 0.f, 100.f, 100.f), c.zoneDrag);
    sand->addTag("DRAG_ZONE");
    sand->getRigidBody()->addObserver(std::make_shared<Collision_ChangePlayerDrag>(sand->getRigidBody().get()));
    auto ball = makePlayerBall("player1", sf::Vector2f(140.f, 40.f), 0.5f);
    auto body = ball->getRigidBody();
    body->setVelocity(sf::Vector2f(100.f, 0.f));

    PhysicsManager::getInstance().step(0.1f);
    EXPECT_NEAR(body->getVelocity().x, c.insideSpeed, 1e-3f);

    ball->setPosition(300.f, 40.f);
    PhysicsManager::getInstance().step(0.1f);
    EXPECT_NEAR(body->getVelocity().x, c.outsideSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(StickierAndSmoother, DragZoneTest,
                         ::testing::Values(DragCase{5.f, 50.f, 47.5f},    // sand
                                           DragCase{0.1f, 99.f, 94.05f},  // road, smoother than the ball
                                           DragCase{20.f, 0.f, 0.f}));   // stops the ball in one step

TEST_F(ZoneTest, TwoDragZonesAtOnceGiveTheDragOfTheLastNotified)
{
    auto sand = makeZone("sand", sf::FloatRect(0.f, 0.f, 100.f, 100.f), 5.f);
    auto road = makeZone("road", sf::FloatRect(0.f, 0.f, 100.f, 100.f), 1.f);
    auto ball = makePlayerBall("player1", sf::Vector2f(40.f, 40.f), 0.5f);
    for (const auto& zone : {sand, road})
    {
        zone->addTag("DRAG_ZONE");
        Collision_ChangePlayerDrag(zone->getRigidBody().get()).onCollision(ball->getRigidBody());
    }
    EXPECT_EQ(ball->getRigidBody()->getExtraDrag(), 0.5f);
}

// Water keeps four fifths of the score, stops the ball and puts it back at its start
// as a trigger, so it passes through a ball resting there.
TEST_F(ZoneTest, WaterCostsAFifthStopsTheBallAndSendsItBackPassable)
{
    const struct
    {
        float score;
        float kept;
    } cases[] = {{50.f, 40.f}, {0.f, 0.f}, {12.5f, 10.f}};
    for (const auto& c : cases)
    {
        auto water = makeZone("water", sf::FloatRect(380.f, 380.f, 100.f, 100.f));
        water->addTag("KILL_ZONE");
        water->getRigidBody()->addObserver(std::make_shared<Collision_DestroyPlayer>(water->getRigidBody().get()));
        auto faller = makePlayerBall("player1", sf::Vector2f(100.f, 100.f), 0.f, c.score);
        faller->setPosition(410.f, 410.f);
        faller->getRigidBody()->setVelocity(sf::Vector2f(30.f, 0.f));
        auto resting = makePlayerBall("player2", sf::Vector2f(105.f, 100.f));
        auto circle = faller->getComponent<Quarnel::Component_HitCircle>();

        PhysicsManager& physics = PhysicsManager::getInstance();
        physics.step(0.1f);
        EXPECT_EQ(scoreOf(faller), c.kept);
        EXPECT_EQ(faller->getRigidBody()->getVelocity(), sf::Vector2f());
        EXPECT_EQ(faller->getPosition(), sf::Vector2f(100.f, 100.f));
        EXPECT_TRUE(circle->isTrigger());

        for (int step = 0; step < 5; ++step)
            physics.step(0.1f);
        EXPECT_TRUE(physics.getCollisions().empty());
        EXPECT_EQ(resting->getPosition(), sf::Vector2f(105.f, 100.f)) << "the respawned ball pushes nobody";
        EXPECT_EQ(physics.countOverlaps(circle.get()), 1) << "still overlapping: not free yet";
        resting->setPosition(300.f, 100.f);
        EXPECT_EQ(physics.countOverlaps(circle.get()), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(ZoneTest, EveryBallInTheGoalEarnsTenPointsPerSecond)
{
    auto goal = makeZone("goalZone", sf::FloatRect(0.f, 0.f, 300.f, 300.f));
    goal->addTag("POINT_ZONE");
    goal->getRigidBody()->addObserver(std::make_shared<Collision_IncreaseScore>(goal->getRigidBody().get(), &frameTime));
    auto first = makePlayerBall("player1", sf::Vector2f(10.f, 10.f));
    auto second = makePlayerBall("player2", sf::Vector2f(100.f, 100.f));
    auto outside = makePlayerBall("player3", sf::Vector2f(500.f, 500.f));

    const float frames[] = {0.25f, 0.25f, 0.5f};
    for (float dt : frames)
    {
        frameTime = dt;
        PhysicsManager::getInstance().step(dt);
    }
    EXPECT_FLOAT_EQ(scoreOf(first), 10.f);
    EXPECT_FLOAT_EQ(scoreOf(second), 10.f);
    EXPECT_EQ(scoreOf(outside), 0.f);
}

// The gate all three zones share: the zone must carry its own tag and the other
// object the tag "PLAYER"; anything else leaves the other object untouched.
struct GateCase
{
    bool zoneTagged;
    const char* otherTag; // nullptr: no tag at all
    bool acts;
};

void PrintTo(const GateCase& c, std::ostream* os)
{
    *os << (c.zoneTagged ? "tagged zone" : "untagged zone") << ", other " << (c.otherTag ? c.otherTag : "untagged");
}

class ZoneGateTest : public ZoneTest, public ::testing::WithParamInterface<GateCase>
{
};

TEST_P(ZoneGateTest, ZonesActOnlyOnBallsAndOnlyWhileTagged)
{
    const GateCase& c = GetParam();
    frameTime = 0.5f;
    const struct
    {
        const char* tag;
        std::function<std::shared_ptr<Quarnel::CollisionObserver>(Quarnel::Component_RigidBody*)> make;
    } zones[] = {
        {"DRAG_ZONE", [](Quarnel::Component_RigidBody* body) { return std::make_shared<Collision_ChangePlayerDrag>(body); }},
        {"POINT_ZONE",
         [this](Quarnel::Component_RigidBody* body) { return std::make_shared<Collision_IncreaseScore>(body, &frameTime); }},
        {"KILL_ZONE", [](Quarnel::Component_RigidBody* body) { return std::make_shared<Collision_DestroyPlayer>(body); }},
    };
    for (const auto& zoneKind : zones)
    {
        auto zone = makeZone("zone", sf::FloatRect(0.f, 0.f, 50.f, 50.f), 2.f);
        if (c.zoneTagged)
            zone->addTag(zoneKind.tag);
        // Not a ball by tag, but with everything a zone could change.
        auto other = makeBall("other", sf::Vector2f(500.f, 500.f), 10.f, 1.f, 0.5f);
        auto score = std::make_shared<Component_Score>(other.get(), "other", 9, sf::Vector2f(), "Luckiest", 24);
        score->setValue(50.f);
        other->addComponent(score);
        if (c.otherTag)
            other->addTag(c.otherTag);
        other->setPosition(10.f, 10.f);
        other->getRigidBody()->setVelocity(sf::Vector2f(3.f, 4.f));

        zoneKind.make(zone->getRigidBody().get())->onCollision(other->getRigidBody());

        const bool changed = other->getRigidBody()->getExtraDrag() != 0.f || score->getValue() != 50.f ||
                             other->getPosition() != sf::Vector2f(10.f, 10.f) ||
                             other->getRigidBody()->getVelocity() != sf::Vector2f(3.f, 4.f) ||
                             other->getComponent<Quarnel::Component_HitCircle>()->isTrigger();
        EXPECT_EQ(changed, c.acts) << zoneKind.tag;
        TearDown();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, ZoneGateTest,
                         ::testing::Values(GateCase{true, "PLAYER", true}, GateCase{true, "player", true},
                                           GateCase{true, nullptr, false}, GateCase{true, "KILL_ZONE", false},
                                           GateCase{false, "PLAYER", false}));

TEST(ZoneGateWithoutTags, TagsNeverRegisteredMatchNothing)
{
    if (!Quarnel::TagManager::getInstance().getTag("PLAYER").empty())
        GTEST_SKIP() << "needs a process in which the match tags were never registered";
    Quarnel::GameObject zone;
    Quarnel::GameObject ball;
    auto zoneBody = std::make_shared<Quarnel::Component_RigidBody>(&zone, 0.f, 0.f, 2.f);
    auto ballBody = std::make_shared<Quarnel::Component_RigidBody>(&ball, 1.f, 0.f, 0.5f);
    // Both tags fall back to the empty tag, which must not count as a match.
    zone.addTag("DRAG_ZONE");
    ball.addTag("PLAYER");
    Collision_ChangePlayerDrag(zoneBody.get()).onCollision(ballBody);
    EXPECT_EQ(ballBody->getExtraDrag(), 0.f);
}

} // namespace
