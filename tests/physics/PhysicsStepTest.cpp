/*
 * Runs PhysicsManager::step on small hand-built worlds and compares contacts, velocities,
 * positions and observer calls with values worked out by hand. The World fixture creates objects,
 * gives them bodies and registers their shapes with the shared physics manager; a test then steps
 * that manager and reads the results back from it and from the bodies. Registration order matters,
 * because it decides which shape of a pair is first and which pair is handled first. Many tests
 * use a step of length 0, which leaves contact handling active but integrates nothing. The
 * registered shapes are cleared after each test, since the manager outlives the fixture.
 */
#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/SoundManager.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"
#include "tests/engine/TempFolder.hpp"
#include "tests/physics/CaseName.hpp"
#include "tests/physics/WorldShape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Quarnel;

namespace
{

// Writes down every body it is told about, and can act on it (as zones do).
class RecordingObserver : public CollisionObserver
{
public:
    // Observers given the same log append their names to one list, which makes the order of calls
    // across different bodies checkable. With a null log, calls are recorded in `others` alone.
    explicit RecordingObserver(std::string name = "", std::vector<std::string>* log = nullptr)
        : name(std::move(name)), log(log)
    {
    }

    // The call is recorded before the action runs, so an action that moves or alters the other
    // body cannot hide that the call took place.
    void onCollision(std::shared_ptr<Component_RigidBody> other) override
    {
        others.push_back(other.get());
        if (log)
            log->push_back(name);
        if (action)
            action(*other);
    }

    // Raw pointers, compared for identity only. A body reported in three steps appears three
    // times, so the size is the number of calls, not of distinct bodies.
    std::vector<Component_RigidBody*> others;
    std::function<void(Component_RigidBody&)> action;

private:
    std::string name;
    std::vector<std::string>* log;
};

bool isFinite(sf::Vector2f v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A small world of objects with bodies and registered shapes, built the way the map
// loader builds them: body first, then shapes registered and added to the object.
class World : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the registrations go while the objects
    // owning the shapes are still alive, and the next test starts with an empty list.
    void TearDown() override { physics.clearShapes(); }

    // A mass of 0 makes the body immovable: contacts change neither its velocity nor its position.
    // The returned reference stays valid when `objects` grows, because the vector holds pointers
    // and the object itself does not move.
    GameObject& object(sf::Vector2f position, float mass, float bounciness = 1.f, float drag = 0.f)
    {
        objects.push_back(std::make_shared<GameObject>());
        GameObject& owner = *objects.back();
        owner.setPosition(position);
        auto body = std::make_shared<Component_RigidBody>(&owner, mass, bounciness, drag);
        // The object must hold the body as a component as well, because setRigidBody keeps just a
        // weak reference; without this line the body would be gone when the function returns.
        owner.addComponent(body);
        owner.setRigidBody(body);
        return owner;
    }

    // The offset shifts the circle's bounding box, not its centre. With offset (5, 5) and radius
    // 10 on an object at (100, 0), the centre is at (115, 15).
    Component_Hitable& addCircle(GameObject& owner, float radius, sf::Vector2f offset = {}, bool trigger = false)
    {
        return addShape(owner, std::make_shared<Component_HitCircle>(&owner, radius, offset, trigger));
    }

    Component_Hitable& addRectangle(GameObject& owner, sf::FloatRect local, bool trigger = false)
    {
        return addShape(owner, std::make_shared<Component_HitRectangle>(&owner, local, trigger));
    }

    // An object at the shape's corner with that one shape.
    GameObject& make(const WorldShape& shape, float mass, float bounciness = 1.f, sf::Vector2f velocity = {},
                     bool trigger = false)
    {
        // The object sits at the top left corner of the shape's box, not at a circle's centre.
        // WorldShape::circle(14, 5, 5) therefore gives an object at (9, 0), which is why tests
        // expect ball positions one radius less than the centre.
        GameObject& owner = object({shape.box.left, shape.box.top}, mass, bounciness);
        owner.getRigidBody()->setVelocity(velocity);
        if (shape.isCircle)
            addCircle(owner, shape.radius, {}, trigger);
        else
            addRectangle(owner, {0.f, 0.f, shape.box.width, shape.box.height}, trigger);
        return owner;
    }

    // The caller may drop the returned pointer, as one test below does; the observer is still
    // called, because the body holds it too.
    std::shared_ptr<RecordingObserver> watch(GameObject& owner, const std::string& name = "",
                                             std::vector<std::string>* log = nullptr)
    {
        auto observer = std::make_shared<RecordingObserver>(name, log);
        owner.getRigidBody()->addObserver(observer);
        return observer;
    }

    // Loads a second-long knock under "plank1" to "plank4" and adds the four sounds.
    void addKnocks()
    {
        for (int n = 1; n <= 4; ++n)
        {
            const std::string key = "plank" + std::to_string(n);
            // A failed ASSERT leaves this helper but not the calling test, which would carry on
            // without the remaining sounds.
            ASSERT_TRUE(AssetManager::getInstance().loadSoundBuffer(key, temp.sound(key + ".wav", 44100)));
            SoundManager::getInstance().addSound(key);
        }
    }

    // Each comparison yields 0 or 1, so the sum is the number of knocks playing. The clips last a
    // second, long enough to be still playing when a test asks right after a step. It looks up all
    // four names, so addKnocks must come first.
    int knocksPlaying()
    {
        int playing = 0;
        for (int n = 1; n <= 4; ++n)
            playing += SoundManager::getInstance().getSound("plank" + std::to_string(n)).getStatus() ==
                       sf::Sound::Playing;
        return playing;
    }

    PhysicsManager& physics = PhysicsManager::getInstance();
    // Owns the objects for the whole test. Bodies and shapes are built with a plain pointer to
    // their object, so it has to outlive their use.
    std::vector<std::shared_ptr<GameObject>> objects;
    TempFolder temp;

private:
    // Each call appends to the manager's shape list, so a test can fetch the newest shape with
    // getShapes().back() and predict the order of pairs from the order of its calls.
    Component_Hitable& addShape(GameObject& owner, std::shared_ptr<Component_Hitable> shape)
    {
        shape->registerShape();
        owner.addComponent(shape);
        return *shape;
    }
};

// One contact with its inputs and hand-computed results. What `distance` measures depends on the
// pair: between centres for two circles, from the wall to the ball's centre for a ball and a
// rectangle (negative when the centre is inside), and the depth of overlap for two rectangles.
struct Exchange
{
    const char* what;
    WorldShape a;
    float massA, bounceA;
    sf::Vector2f velocityA;
    WorldShape b;
    float massB, bounceB;
    sf::Vector2f velocityB;
    // The contact recorded, and its outcome: velocities and the position corrections.
    float distance;
    // Points from the second shape towards the first, so swapping the two flips its sign, as the
    // wall_first and ball_first cases show.
    sf::Vector2f normal;
    // The moves are displacements from the starting positions, not final positions.
    sf::Vector2f afterA, afterB, moveA, moveB;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Exchange& c, std::ostream* out)
{
    *out << c.what;
}

// Takes the parameter through WithParamInterface because World already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class Resolve : public World, public ::testing::WithParamInterface<Exchange>
{
};

// A step of length 0 integrates nothing, so it shows the contact's own work alone:
// the impulse exchange and the position correction.
TEST_P(Resolve, ExchangesImpulsesAndPushesApartAsComputedByHand)
{
    const Exchange& c = GetParam();
    // A is made before B, so its shape gets index 0 and must be the record's first.
    GameObject& a = make(c.a, c.massA, c.bounceA, c.velocityA);
    GameObject& b = make(c.b, c.massB, c.bounceB, c.velocityB);
    const sf::Vector2f startA = a.getPosition();
    const sf::Vector2f startB = b.getPosition();

    physics.step(0.f);

    // ASSERT rather than EXPECT, since the next line indexes the list and must not run when it is
    // empty.
    ASSERT_EQ(physics.getCollisions().size(), 1u);
    const CollisionRecord& record = physics.getCollisions()[0];
    EXPECT_EQ(record.first, physics.getShapes()[0]);
    EXPECT_EQ(record.second, physics.getShapes()[1]);
    EXPECT_NEAR(record.distance, c.distance, 1e-4f);
    EXPECT_NEAR(record.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(record.normal.y, c.normal.y, 1e-5f);

    // A failure inside the lambda reports the lambda's own line, so the label tells which of the
    // four comparisons went wrong.
    const auto expectNear = [](sf::Vector2f seen, sf::Vector2f expected, const char* what) {
        EXPECT_NEAR(seen.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(seen.y, expected.y, 1e-4f) << what;
    };
    expectNear(a.getRigidBody()->getVelocity(), c.afterA, "velocity of A");
    expectNear(b.getRigidBody()->getVelocity(), c.afterB, "velocity of B");
    expectNear(a.getPosition() - startA, c.moveA, "move of A");
    expectNear(b.getPosition() - startB, c.moveB, "move of B");
}

// With normal n from B to A, vn = (vA - vB) · n and j = -(1 + e) · vn / (1/mA + 1/mB), where e is
// the smaller bounciness. A gains j · n / mA and B loses j · n / mB. For masses 1 and 3 at speed
// 6: vn = -6, j = 2 · 6 / (4/3) = 9, so A goes from 6 to -3 and B from 0 to 3. Pairs with a circle
// are then pushed apart by a quarter of the penetration times each inverse mass, here 0.25 and
// 1/12. Two rectangles use the s formula below, also scaled by inverse mass.
INSTANTIATE_TEST_SUITE_P(
    PhysicsStep, Resolve,
    ::testing::Values(
        // e = min(1, 0.5); vn = -20; j = 15; penetration 2, a quarter each way.
        Exchange{"circles_of_equal_mass", WorldShape::circle(0, 0, 5), 1, 1, {10, 0}, WorldShape::circle(8, 0, 5), 1,
                 0.5f, {-10, 0}, 8, {-1, 0}, {-5, 0}, {5, 0}, {-0.5f, 0}, {0.5f, 0}},
        // Masses 1 and 3, fully elastic: j = 9; momentum 6 before and after.
        Exchange{"circles_of_mass_1_and_3", WorldShape::circle(0, 0, 5), 1, 1, {6, 0}, WorldShape::circle(9, 0, 5), 3,
                 1, {0, 0}, 9, {-1, 0}, {-3, 0}, {3, 0}, {-0.25f, 0}, {1.f / 12, 0}},
        // The wall (mass 0) keeps its velocity and place; the ball leaves at half speed.
        Exchange{"wall_first_ball_second", WorldShape::rectangle(0, 0, 10, 10), 0, 1, {0, 0},
                 WorldShape::circle(14, 5, 5), 2, 0.5f, {-20, 0}, 4, {-1, 0}, {0, 0}, {10, 0}, {0, 0}, {0.125f, 0}},
        Exchange{"ball_first_wall_second", WorldShape::circle(14, 5, 5), 2, 0.5f, {-20, 0},
                 WorldShape::rectangle(0, 0, 10, 10), 0, 1, {0, 0}, 4, {1, 0}, {10, 0}, {0, 0}, {0.125f, 0}, {0, 0}},
        // e = 0: both end at the common speed; s = (2 - 0.01) / 2 * 0.5.
        Exchange{"rectangles_inelastic", WorldShape::rectangle(0, 0, 10, 10), 1, 0, {5, 0},
                 WorldShape::rectangle(8, 0, 10, 10), 1, 0, {0, 0}, 2, {-1, 0}, {2.5f, 0}, {2.5f, 0}, {-0.4975f, 0},
                 {0.4975f, 0}},
        // The exchange is applied even when the bodies already move apart.
        Exchange{"rectangles_already_parting", WorldShape::rectangle(0, 0, 10, 10), 1, 0, {-5, 0},
                 WorldShape::rectangle(8, 0, 10, 10), 1, 0, {0, 0}, 2, {-1, 0}, {-2.5f, 0}, {-2.5f, 0},
                 {-0.4975f, 0}, {0.4975f, 0}},
        // s = (4 - 0.01) / (4/3) * 0.5; the lighter body takes three quarters of it.
        Exchange{"rectangles_of_mass_1_and_3", WorldShape::rectangle(0, 0, 10, 10), 1, 0, {0, 0},
                 WorldShape::rectangle(0, 6, 10, 10), 3, 0, {0, 0}, 4, {0, -1}, {0, 0}, {0, 0}, {0, -1.49625f},
                 {0, 0.49875f}},
        // Centre inside the wall: out through the nearest (right) edge, penetration 5 + 2.
        Exchange{"ball_centre_inside_a_wall", WorldShape::circle(8, 5, 5), 1, 0, {0, 0},
                 WorldShape::rectangle(0, 0, 10, 10), 0, 1, {0, 0}, -2, {1, 0}, {0, 0}, {0, 0}, {1.75f, 0}, {0, 0}},
        // Coinciding centres: the first goes up, the second down, a quarter of 4 + 6 each.
        Exchange{"coinciding_circles", WorldShape::circle(7, 7, 4), 1, 1, {0, 0}, WorldShape::circle(7, 7, 6), 1, 1,
                 {0, 0}, 0, {0, -1}, {0, 0}, {0, 0}, {0, -2.5f}, {0, 2.5f}}),
    CaseName());

TEST_F(World, AStepResolvesBeforeItIntegrates)
{
    GameObject& wall = make(WorldShape::rectangle(0, 0, 10, 10), 0);
    GameObject& ball = make(WorldShape::circle(14, 5, 5), 2, 0.5f, {-20, 0});

    // The order shows in the result: integrating first would carry the ball 2 px further into the
    // wall at its old speed of -20.
    physics.step(0.1f);

    // Bounced to +10 px/s, pushed out by 0.125, then moved by 10 x 0.1.
    EXPECT_NEAR(ball.getRigidBody()->getVelocity().x, 10.f, 1e-4f);
    EXPECT_NEAR(ball.getPosition().x, 9.f + 0.125f + 1.f, 1e-4f);
    EXPECT_EQ(wall.getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(wall.getRigidBody()->getVelocity(), sf::Vector2f(0.f, 0.f));
}

TEST_F(World, TriggersTellBothObserversEveryStepWithoutContactOrKnock)
{
    addKnocks();
    std::vector<std::string> order;
    // The zone is registered before the ball, so its observer is called first in each step; the
    // log checked below depends on that.
    GameObject& zone = make(WorldShape::rectangle(0, 0, 200, 200), 0, 1, {}, true);
    GameObject& ball = make(WorldShape::circle(50, 50, 5), 1, 1, {100, 0});
    auto zoneWatch = watch(zone, "zone", &order);
    auto ballWatch = watch(ball, "ball", &order);
    // A drag zone sets extra drag during the step; the same step's integration uses it.
    zoneWatch->action = [](Component_RigidBody& other) { other.setExtraDrag(30.f); };

    // Extra drag 30 over 0.01 s leaves a factor of 1 - 0.3 = 0.7, giving 70, 49 and 34.3. Extra
    // drag lasts one step, so the speed keeps falling at this rate only if the observer is called
    // again in each step. The ball travels about 1.5 px in all and stays inside the zone.
    float expectedSpeed = 100.f;
    for (int step = 1; step <= 3; ++step)
    {
        physics.step(0.01f);
        expectedSpeed *= 0.7f;
        EXPECT_TRUE(physics.getCollisions().empty());
        EXPECT_NEAR(ball.getRigidBody()->getVelocity().x, expectedSpeed, 1e-3f) << "step " << step;
    }
    EXPECT_EQ(zoneWatch->others, std::vector<Component_RigidBody*>(3, ball.getRigidBody().get()));
    EXPECT_EQ(ballWatch->others, std::vector<Component_RigidBody*>(3, zone.getRigidBody().get()));
    EXPECT_EQ(order, (std::vector<std::string>{"zone", "ball", "zone", "ball", "zone", "ball"}));
    EXPECT_EQ(knocksPlaying(), 0);

    ball.setPosition(500.f, 500.f);
    physics.step(0.01f);
    EXPECT_EQ(zoneWatch->others.size(), 3u) << "no call once the ball is out";
}

TEST_F(World, ASolidContactKnocksAndRestingContactsGoOn)
{
    addKnocks();
    make(WorldShape::rectangle(0, 0, 10, 10), 0);
    GameObject& ball = make(WorldShape::circle(14, 5, 5), 1, 0, {});
    auto seen = watch(ball);

    // The ball overlaps the wall by 1 px and has no speed, yet the contact must sound. The step
    // pushes it out by 0.25, leaving 0.75 of overlap for the second step to find.
    physics.step(0.f);
    // At least one, because the test does not fix which of the four sounds is chosen or how many
    // start.
    EXPECT_GE(knocksPlaying(), 1);
    physics.step(0.f);
    EXPECT_EQ(physics.getCollisions().size(), 1u) << "still overlapping: a contact again";
    EXPECT_EQ(seen->others.size(), 2u);
}

TEST_F(World, OutsideAMatchContactsAreSilent)
{
    // addKnocks is deliberately not called: the contact must be resolved and recorded even though
    // no knock sound has been added.
    make(WorldShape::rectangle(0, 0, 10, 10), 0);
    make(WorldShape::circle(14, 5, 5), 1, 0, {-10, 0});
    EXPECT_NO_THROW(physics.step(1.f / 60));
    EXPECT_EQ(physics.getCollisions().size(), 1u);
    EXPECT_FALSE(SoundManager::getInstance().hasSound("plank1"));
}

TEST_F(World, ABallOnTwoRectanglesOfOneZoneIsReportedTwicePerStep)
{
    GameObject& zone = object({0.f, 0.f}, 0.f);
    addRectangle(zone, {0.f, 0.f, 50.f, 50.f}, true);
    addRectangle(zone, {50.f, 0.f, 50.f, 50.f}, true);
    // The centre lies on the seam at x = 50, so the ball overlaps both rectangles. Observers are
    // called per pair of shapes, not per pair of bodies, so an effect that adds up would be
    // applied twice here.
    GameObject& ball = make(WorldShape::circle(50, 25, 5), 1);
    auto zoneWatch = watch(zone);

    physics.step(0.01f);

    EXPECT_EQ(zoneWatch->others, std::vector<Component_RigidBody*>(2, ball.getRigidBody().get()));
}

TEST_F(World, PairsThatMayNotTouchAreNeverTested)
{
    // Two overlapping immovable walls.
    GameObject& wallA = make(WorldShape::rectangle(0, 0, 20, 20), 0);
    GameObject& wallB = make(WorldShape::rectangle(10, 0, 20, 20), 0);
    // Two overlapping shapes of one body.
    GameObject& cart = object({100.f, 0.f}, 1.f);
    addRectangle(cart, {0.f, 0.f, 20.f, 20.f});
    addCircle(cart, 10.f, {5.f, 5.f});
    // A switched-off ball inside a wall.
    GameObject& sleeper = make(WorldShape::circle(10, 10, 5), 1);
    sleeper.setActive(false);
    std::vector<std::shared_ptr<RecordingObserver>> watches{watch(wallA), watch(wallB), watch(cart), watch(sleeper)};

    physics.step(0.01f);

    EXPECT_TRUE(physics.getCollisions().empty());
    for (const auto& w : watches)
        EXPECT_TRUE(w->others.empty());
    // Nothing here has a velocity, so any change of position could come only from a contact
    // correction.
    EXPECT_EQ(wallA.getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(cart.getPosition(), sf::Vector2f(100.f, 0.f));
}

TEST_F(World, ABodyWithTwoShapesIsIntegratedOncePerStep)
{
    GameObject& cart = object({0.f, 0.f}, 1.f);
    addRectangle(cart, {0.f, 0.f, 20.f, 10.f});
    addCircle(cart, 5.f, {40.f, 0.f});
    cart.getRigidBody()->setVelocity({60.f, 0.f});

    // 60 px/s over 0.5 s is 30 px. Integrating once per shape would give 60.
    physics.step(0.5f);

    EXPECT_EQ(cart.getPosition(), sf::Vector2f(30.f, 0.f));
}

TEST_F(World, ALocalOffsetPlacesARectangleInTheStep)
{
    GameObject& wall = object({100.f, 40.f}, 0.f);
    // The local rectangle is added to the object's position: (100, 40) + (200, 0) puts it at x 300
    // to 350, y 40 to 60. The ball's centre at x = 297 is then 3 px from its left edge.
    addRectangle(wall, {200.f, 0.f, 50.f, 20.f});
    GameObject& ball = make(WorldShape::circle(297, 50, 5), 1, 0);

    physics.step(0.f);

    ASSERT_EQ(physics.getCollisions().size(), 1u);
    EXPECT_NEAR(physics.getCollisions()[0].distance, 3.f, 1e-5f);
    // Pushed left, out of the box that starts at x = 300: a quarter of 5 - 3.
    EXPECT_NEAR(ball.getPosition().x, 292.f - 0.5f, 1e-5f);
}

TEST_F(World, CountOverlapsCountsOnlyOtherSolidShapes)
{
    GameObject& ball = make(WorldShape::circle(50, 50, 5), 1);
    // Fetched while the ball's circle is still the newest shape. The reference is to the shape
    // itself, so shapes registered later do not affect it.
    Component_Hitable& ballShape = *physics.getShapes().back();
    addRectangle(ball, {-20.f, -20.f, 60.f, 60.f});           // the ball's own second shape
    make(WorldShape::rectangle(52, 40, 20, 20), 0);            // solid wall, overlapping
    make(WorldShape::rectangle(30, 30, 40, 40), 0, 1, {}, true); // trigger zone, overlapping
    make(WorldShape::rectangle(90, 90, 20, 20), 0);            // solid wall, apart
    make(WorldShape::circle(46, 50, 3), 1);                     // another ball, overlapping
    GameObject& off = make(WorldShape::rectangle(44, 44, 4, 4), 0);
    off.setActive(false);                                     // switched off, overlapping
    auto seen = watch(ball);

    // The two are the wall starting at x = 52, 2 px from the centre, and the other ball, whose
    // centre is 4 px away against radii of 5 + 3.
    EXPECT_EQ(physics.countOverlaps(&ballShape), 2);
    ballShape.setTrigger(true);
    EXPECT_EQ(physics.countOverlaps(&ballShape), 2) << "the asking shape's own trigger flag plays no part";
    // Counting is a pure query: it calls no observers and records no collisions.
    EXPECT_TRUE(seen->others.empty());
    EXPECT_TRUE(physics.getCollisions().empty());

    // An immovable shape counts the movable shapes it touches, not the immovable ones.
    ballShape.setTrigger(false);
    // This box spans 48 to 52 both ways. It overlaps the ball's circle, the ball's rectangle (25
    // to 85) and the other ball, whose centre is 2 px away with radius 3. The wall at x = 52 is
    // immovable and the zone is a trigger, so neither counts.
    make(WorldShape::rectangle(48, 48, 4, 4), 0);
    EXPECT_EQ(physics.countOverlaps(physics.getShapes().back()), 3) << "the ball's two shapes and the other ball";
}

TEST_F(World, ATriggerToggleTakesEffectAtTheNextStep)
{
    make(WorldShape::rectangle(0, 0, 10, 10), 0);
    GameObject& ball = make(WorldShape::circle(14, 5, 5), 1, 0);
    auto seen = watch(ball);
    Component_Hitable& ballShape = *physics.getShapes().back();

    physics.step(0.f);
    EXPECT_EQ(physics.getCollisions().size(), 1u);
    ballShape.setTrigger(true);
    // Undoes the 0.25 px push from the first step, so the ball overlaps the wall again and an
    // unchanged position proves that a trigger is not pushed.
    ball.setPosition(9.f, 0.f);
    physics.step(0.f);
    EXPECT_TRUE(physics.getCollisions().empty());
    EXPECT_EQ(ball.getPosition(), sf::Vector2f(9.f, 0.f));
    EXPECT_EQ(seen->others.size(), 2u) << "a trigger still reports";
    ballShape.setTrigger(false);
    physics.step(0.f);
    EXPECT_EQ(physics.getCollisions().size(), 1u);
}

TEST_F(World, AnObserverThatMovesABallIsSeenByTheLaterPairs)
{
    // The water is registered before the wall, so its pair with the ball comes first. The ball
    // starts overlapping both; had the step worked from positions taken at its start, the wall
    // contact would still be recorded.
    GameObject& water = make(WorldShape::rectangle(0, 0, 40, 40), 0, 1, {}, true);
    make(WorldShape::rectangle(20, 0, 40, 40), 0);
    GameObject& ball = make(WorldShape::circle(25, 20, 5), 1, 0);
    watch(water)->action = [&](Component_RigidBody&) { ball.setPosition(500.f, 500.f); };

    physics.step(0.f);

    EXPECT_TRUE(physics.getCollisions().empty()) << "the wall pair was tested at the ball's new place";
    EXPECT_EQ(ball.getPosition(), sf::Vector2f(500.f, 500.f));
}

TEST_F(World, APhysicsStepOfNoLengthKeepsTheShotForTheNextStep)
{
    GameObject& ball = make(WorldShape::circle(50, 50, 5), 1);
    ball.getRigidBody()->addImpulse({5000.f, 0.f});

    // The impulse must be neither applied nor dropped here. The next step then turns 5000 on mass
    // 1 into 50 px/s and moves the ball 50 · 0.1 = 5 px, from 45 to 50.
    physics.step(0.f);
    EXPECT_EQ(ball.getRigidBody()->getVelocity(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(ball.getPosition(), sf::Vector2f(45.f, 45.f));

    physics.step(0.1f);
    EXPECT_NEAR(ball.getRigidBody()->getVelocity().x, 50.f, 1e-4f);
    EXPECT_NEAR(ball.getPosition().x, 50.f, 1e-4f);
}

// A ball dropped deep into a wall (a respawn on a wall, a bad map) leaves it through
// the nearest edge over a few steps, without being stuck or launched.
TEST_F(World, ABallDeepInAWallIsPushedOutThroughTheNearestEdge)
{
    make(WorldShape::rectangle(0, 0, 100, 100), 0);
    GameObject& ball = make(WorldShape::circle(90, 50, 5), 1, 0.5f);

    // The right edge is nearest, 10 px away, so the penetration starts at 10 + 5 = 15. Each step
    // removes a quarter of what is left: the centre passes x = 100 after four steps (15 · 0.75^4
    // is about 4.7) and then closes in on 105 without overshooting.
    for (int step = 0; step < 40; ++step)
        physics.step(1.f / 60);

    const sf::Vector2f centre = ball.getPosition() + sf::Vector2f(5.f, 5.f);
    EXPECT_GT(centre.x, 100.f);
    EXPECT_LE(centre.x, 105.f);
    EXPECT_EQ(centre.y, 50.f);
    // The correction changes positions only, so a ball that was at rest is still at rest once it
    // is out.
    EXPECT_EQ(ball.getRigidBody()->getVelocity(), sf::Vector2f(0.f, 0.f));
}

// Degenerate and wild set-ups, stepped for a while: no position or velocity may ever
// become NaN or infinite.
TEST_F(World, DegenerateContactsNeverGiveNonFiniteNumbers)
{
    // The largest finite float: adding two of these, or squaring one, overflows to infinity. The
    // 1e-39 mass below tests the other end, as its inverse is too large for a float.
    const float big = std::numeric_limits<float>::max();
    struct Case
    {
        const char* what;
        WorldShape a;
        float massA;
        sf::Vector2f velocityA;
        WorldShape b;
        float massB;
        sf::Vector2f velocityB;
    };
    const Case cases[] = {
        {"centre on the wall's edge", WorldShape::circle(10, 5, 5), 1, {}, WorldShape::rectangle(0, 0, 10, 10), 0, {}},
        {"centre on the wall's corner", WorldShape::circle(10, 10, 5), 1, {-30, -30},
         WorldShape::rectangle(0, 0, 10, 10), 0, {}},
        {"centre at the wall's middle", WorldShape::circle(5, 5, 5), 1, {}, WorldShape::rectangle(0, 0, 10, 10), 0, {}},
        {"coinciding balls", WorldShape::circle(7, 7, 4), 1, {}, WorldShape::circle(7, 7, 4), 1, {}},
        {"coinciding moving balls", WorldShape::circle(7, 7, 4), 1, {100, 0}, WorldShape::circle(7, 7, 4), 1,
         {-100, 0}},
        {"coinciding boxes", WorldShape::rectangle(0, 0, 10, 10), 1, {}, WorldShape::rectangle(0, 0, 10, 10), 1, {}},
        {"featherweight ball", WorldShape::circle(14, 5, 5), 1e-39f, {-20, 0}, WorldShape::rectangle(0, 0, 10, 10), 0,
         {}},
        {"ball at the speed limit", WorldShape::circle(14, 5, 5), 1, {-big, big}, WorldShape::rectangle(0, 0, 10, 10),
         0, {}},
        {"enormous boxes", WorldShape::rectangle(0, 0, big, big), 1, {}, WorldShape::rectangle(1, 0, big, big), 1, {}},
        {"enormous ball", WorldShape::circle(0, 0, 1e38f), 1, {}, WorldShape::circle(1, 0, 1e38f), 1, {}},
        {"negative mass", WorldShape::circle(14, 5, 5), -1, {-20, 0}, WorldShape::circle(10, 5, 5), 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObject& a = make(c.a, c.massA, 0.5f, c.velocityA);
        GameObject& b = make(c.b, c.massB, 0.5f, c.velocityB);
        for (int step = 0; step < 60; ++step)
        {
            physics.step(1.f / 60);
            for (GameObject* o : {&a, &b})
            {
                // Checked after every step so that a failure names the step where the bad value
                // first appeared; NaN would otherwise spread through all later ones. ASSERT also
                // ends the test there.
                ASSERT_TRUE(isFinite(o->getPosition())) << "step " << step;
                ASSERT_TRUE(isFinite(o->getRigidBody()->getVelocity())) << "step " << step;
            }
        }
        // The objects of finished cases stay alive in `objects`, so without this their shapes
        // would collide with those of the next case, which sit in the same place.
        physics.clearShapes();
    }
}

} // namespace
