#include "engine/GameObject.hpp"
#include "physics/Component_RigidBody.hpp"
#include "tests/physics/CaseName.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Quarnel;

namespace
{

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

struct Step
{
    const char* what;
    float mass, drag, extraDrag;
    std::vector<sf::Vector2f> impulses;
    sf::Vector2f force;
    sf::Vector2f velocity;
    float dt;
    sf::Vector2f expectedVelocity;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Step& c, std::ostream* out)
{
    *out << c.what;
}

class Integration : public ::testing::TestWithParam<Step>
{
};

// One integration step from (100, 50); the body must end at the expected velocity and
// have moved by exactly that velocity times the step.
TEST_P(Integration, GivesTheHandComputedVelocityAndMove)
{
    const Step& s = GetParam();
    GameObject ball;
    ball.setPosition(100.f, 50.f);
    Component_RigidBody body(&ball, s.mass, 0.5f, s.drag);
    body.setVelocity(s.velocity);
    body.setExtraDrag(s.extraDrag);
    for (const sf::Vector2f& impulse : s.impulses)
        body.addImpulse(impulse);
    if (s.force != sf::Vector2f())
        body.addForce(s.force);

    body.update(s.dt);

    EXPECT_NEAR(body.getVelocity().x, s.expectedVelocity.x, 1e-3f);
    EXPECT_NEAR(body.getVelocity().y, s.expectedVelocity.y, 1e-3f);
    EXPECT_NEAR(ball.getPosition().x, 100.f + s.expectedVelocity.x * s.dt, 1e-3f);
    EXPECT_NEAR(ball.getPosition().y, 50.f + s.expectedVelocity.y * s.dt, 1e-3f);
    EXPECT_EQ(body.getExtraDrag(), 0.f) << "extra drag lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    RigidBody, Integration,
    ::testing::Values(
        // An impulse of 5000 on mass 1 adds 50 px/s, whatever the step length.
        Step{"shot at 60 fps", 1, 0, 0, {{5000, 0}}, {}, {}, 1.f / 60, {50, 0}},
        Step{"shot in a long frame", 1, 0, 0, {{5000, 0}}, {}, {}, 0.5f, {50, 0}},
        Step{"heavier ball", 4, 0, 0, {{0, -5000}}, {}, {}, 1.f / 60, {0, -12.5f}},
        Step{"two impulses in one frame", 1, 0, 0, {{3000, 0}, {0, 4000}}, {}, {}, 0.1f, {30, 40}},
        Step{"immovable body ignores impulses", 0, 0, 0, {{5000, 5000}}, {}, {}, 0.1f, {0, 0}},
        Step{"immovable body still coasts", 0, 0, 0, {}, {}, {20, -10}, 0.5f, {20, -10}},
        Step{"drag 2 at 60 fps keeps 1 - 2/60", 1, 2, 0, {}, {}, {60, 0}, 1.f / 60, {58, 0}},
        Step{"drag applies to the fresh impulse too", 1, 2, 0, {{6000, 0}}, {}, {}, 1.f / 60, {58, 0}},
        Step{"drag x dt of 1 stops dead", 1, 60, 0, {{5000, 0}}, {}, {80, 80}, 1.f / 60, {0, 0}},
        Step{"drag x dt above 1 stops dead", 1, 3, 0, {}, {}, {80, 80}, 0.5f, {0, 0}},
        Step{"extra drag adds to drag", 1, 10, 20, {}, {}, {100, 0}, 0.01f, {70, 0}},
        Step{"a force accelerates over the step", 2, 0, 0, {}, {10, 0}, {}, 0.5f, {2.5f, 0}}),
    CaseName());

TEST(RigidBody, ImpulsesAndExtraDragAreGoneAfterOneStepButDragAndMovementGoOn)
{
    GameObject ball;
    Component_RigidBody body(&ball, 1.f, 0.5f, 1.f);
    body.addImpulse({10000.f, 0.f});
    body.setExtraDrag(9.f);

    body.update(0.1f); // factor 1 - 1.0 => stopped by the heavy drag of this one step
    EXPECT_EQ(body.getVelocity(), sf::Vector2f(0.f, 0.f));

    body.setVelocity({100.f, 0.f});
    body.update(0.1f); // the impulse is spent and the extra drag gone: only drag 1
    EXPECT_NEAR(body.getVelocity().x, 90.f, 1e-4f);
    body.update(0.1f); // a second call in one frame drags and moves once more
    EXPECT_NEAR(body.getVelocity().x, 81.f, 1e-4f);
    EXPECT_NEAR(ball.getPosition().x, 9.f + 8.1f, 1e-4f);
}

// A step of no length, or a broken one, leaves the body as it was and keeps its
// impulses for the next real step, which then gives the full shot.
TEST(RigidBody, AnEmptyOrBrokenStepWaitsForTheNextRealOne)
{
    for (const float dt : {0.f, -0.0f, -0.1f, nan, inf, -inf})
    {
        SCOPED_TRACE("dt " + std::to_string(dt));
        GameObject ball;
        ball.setPosition(10.f, 20.f);
        Component_RigidBody body(&ball, 1.f, 0.5f, 0.f);
        body.setVelocity({5.f, 0.f});
        body.addImpulse({5000.f, 0.f});

        body.update(dt);
        EXPECT_EQ(body.getVelocity(), sf::Vector2f(5.f, 0.f));
        EXPECT_EQ(ball.getPosition(), sf::Vector2f(10.f, 20.f));

        body.update(0.5f);
        EXPECT_NEAR(body.getVelocity().x, 55.f, 1e-4f);
        EXPECT_NEAR(ball.getPosition().x, 10.f + 27.5f, 1e-4f);
    }
}

// Numbers a broken map could hold never turn into a non-finite position or velocity.
TEST(RigidBody, WildNumbersNeverGiveANonFiniteState)
{
    struct Wild
    {
        const char* what;
        float mass, drag;
        sf::Vector2f impulse, velocity;
        float dt;
    };
    const Wild cases[] = {
        {"mass NaN", nan, 0, {5000, 0}, {1, 1}, 0.1f},
        {"tiny mass", 1e-39f, 0, {5000, 0}, {1, 1}, 0.1f},
        {"negative drag", 1, -1000, {}, {100, 100}, 0.5f},
        {"drag NaN", 1, nan, {}, {100, 100}, 0.5f},
        {"huge impulse", 1, 0, {3e38f, -3e38f}, {}, 1e-30f},
        {"speed near the float limit", 1, 0, {}, {3e38f, 3e38f}, 10.f},
    };
    for (const Wild& w : cases)
    {
        SCOPED_TRACE(w.what);
        GameObject ball;
        ball.setPosition(3e38f, -3e38f);
        Component_RigidBody body(&ball, w.mass, 0.5f, w.drag);
        body.setVelocity(w.velocity);
        for (int step = 0; step < 50; ++step)
        {
            body.addImpulse(w.impulse);
            body.update(w.dt);
            ASSERT_TRUE(std::isfinite(body.getVelocity().x) && std::isfinite(body.getVelocity().y)) << "step " << step;
            ASSERT_TRUE(std::isfinite(ball.getPosition().x) && std::isfinite(ball.getPosition().y)) << "step " << step;
        }
    }
}

TEST(RigidBody, TheObjectOnlyRemembersItsBodyWeakly)
{
    GameObject ball;
    auto body = std::make_shared<Component_RigidBody>(&ball, 1.f, 0.5f, 0.f);
    ball.setRigidBody(body);
    EXPECT_EQ(ball.getRigidBody(), body);

    body.reset();
    EXPECT_EQ(ball.getRigidBody(), nullptr);
}

} // namespace
