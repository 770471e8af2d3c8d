// Aiming, charging and firing a ball, read from a scripted keyboard.

#include "FieldFixture.hpp"

#include "engine/PadBindings.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/SeatControls.hpp"
#include "game/match/ShownAim.hpp"
#include "game/replay/MatchRecord.hpp"

using Birdivane::Component_PlayerMovement;
using FieldFixture::makeBall;

namespace
{

constexpr int KeyA = sf::Keyboard::A; // player 1 turns left
constexpr int KeyD = sf::Keyboard::D; // player 1 turns right
constexpr int KeyW = sf::Keyboard::W; // player 1 shoots

class PlayerMovementTest : public FieldFixture::FieldTest
{
protected:
    void makePlayer(float startRotation, float mass = 1.f, float drag = 0.f, int playerIndex = 0)
    {
        ball = makeBall("player1", sf::Vector2f(100.f, 100.f), 10.f, mass, drag);
        body = ball->getRigidBody();
        movement = std::make_shared<Component_PlayerMovement>(ball.get(), playerIndex, startRotation);
        ball->addComponent(movement);
    }

    // One frame as the game runs it: the component's update, then the key latch.
    void frame(float deltaTime = 0.25f)
    {
        movement->update(deltaTime);
        latch();
    }

    // Holds "shoot" for `quarters` frames of a quarter second each.
    void charge(int quarters)
    {
        held.insert(KeyW);
        for (int i = 0; i < quarters; ++i)
            frame();
    }

    // Lets go of "shoot": the latch sees it up after one frame, the next frame fires.
    void releaseAndFire()
    {
        held.erase(KeyW);
        frame();
        frame();
    }

    std::shared_ptr<Quarnel::GameObject> ball;
    std::shared_ptr<Quarnel::Component_RigidBody> body;
    std::shared_ptr<Component_PlayerMovement> movement;
};

// A charge of 5000 per second of holding, fired along the aim as cos/sin × power; the
// body turns impulse × (1 / mass) / 100 into speed, times its drag factor.
struct ShotCase
{
    float angle;
    int chargeQuarters;
    float mass;
    float drag;
    sf::Vector2f expectedVelocity; // after one body step of 0.1 s
};

void PrintTo(const ShotCase& c, std::ostream* os)
{
    *os << "angle " << c.angle << ", " << c.chargeQuarters << " quarter seconds, mass " << c.mass << ", drag " << c.drag;
}

class ShotTest : public PlayerMovementTest, public ::testing::WithParamInterface<ShotCase>
{
};

TEST_P(ShotTest, ReleasedChargeBecomesTheBallsSpeedAlongTheAim)
{
    const ShotCase& shot = GetParam();
    makePlayer(shot.angle, shot.mass, shot.drag);

    charge(shot.chargeQuarters);
    held.erase(KeyW);
    frame();
    body->update(0.1f);
    EXPECT_EQ(body->getVelocity(), sf::Vector2f()) << "the shot leaves one frame after the key is let go";

    frame();
    body->update(0.1f);
    EXPECT_NEAR(body->getVelocity().x, shot.expectedVelocity.x, 1e-3f);
    EXPECT_NEAR(body->getVelocity().y, shot.expectedVelocity.y, 1e-3f);
    EXPECT_EQ(movement->getPower(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndCharges, ShotTest,
    ::testing::Values(
        // 1 s: 5000 along +x on mass 1 -> 50 px/s.
        ShotCase{0.f, 4, 1.f, 0.f, {50.f, 0.f}},
        // Half a second straight down the screen (y grows downwards).
        ShotCase{90.f, 2, 1.f, 0.f, {0.f, 25.f}},
        // 2.5 s is clamped to 10000; (8660.254, 5000) on mass 2 -> (43.30127, 25).
        ShotCase{30.f, 10, 2.f, 0.f, {43.30127f, 25.f}},
        // Full charge at 210 degrees, drag 1 over 0.1 s keeps 0.9: (-86.60254, -50) x 0.9.
        ShotCase{210.f, 8, 1.f, 1.f, {-77.942286f, -45.f}},
        // Player 4's start aim of -150 degrees is used as it is: (-43.30127, -25).
        ShotCase{-150.f, 4, 1.f, 0.f, {-43.30127f, -25.f}}));

TEST_F(PlayerMovementTest, ChargeGrowsFiveThousandPerSecondUpToTheMaximumAtTwoSeconds)
{
    makePlayer(0.f);
    const struct
    {
        int quarters;
        float power;
    } cases[] = {{1, 1250.f}, {3, 5000.f}, {3, 8750.f}, {1, 10000.f}, {4, 10000.f}};
    for (const auto& step : cases)
    {
        charge(step.quarters);
        EXPECT_EQ(movement->getPower(), step.power);
    }
    EXPECT_EQ(movement->getMaxPower(), 10000.f);
}

TEST_F(PlayerMovementTest, ReleaseWhileRollingFiresNothingAndKeepsTheCharge)
{
    makePlayer(0.f);
    charge(4);
    body->setVelocity(sf::Vector2f(5.f, 0.f));
    releaseAndFire();
    EXPECT_TRUE(movement->isMoving());
    EXPECT_EQ(movement->getPower(), 5000.f);
    body->update(0.1f);
    EXPECT_EQ(body->getVelocity(), sf::Vector2f(5.f, 0.f)) << "no impulse was queued";

    // At rest again, the kept charge goes out with the next release.
    body->setVelocity(sf::Vector2f());
    charge(0);
    frame(0.f);
    releaseAndFire();
    body->update(0.1f);
    EXPECT_NEAR(body->getVelocity().x, 50.f, 1e-3f);
}

TEST_F(PlayerMovementTest, LettingGoAndPressingAgainBetweenTwoFramesKeepsCharging)
{
    makePlayer(0.f);
    charge(2);
    held.erase(KeyW);
    latch(); // the latch sees the key up ...
    held.insert(KeyW); // ... but it is down again when the ball's update asks
    movement->update(0.25f);
    EXPECT_EQ(movement->getPower(), 3750.f);
    body->update(0.1f);
    EXPECT_EQ(body->getVelocity(), sf::Vector2f());
}

// Turning runs at 200 degrees per second; the angle is wrapped only when a turn
// crosses 0 or 360, and left wins when both turn keys are held.
struct TurnCase
{
    float start;
    bool left;
    bool right;
    float deltaTime;
    float expected;
};

void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << "from " << c.start << (c.left ? " left" : "") << (c.right ? " right" : "") << " for " << c.deltaTime << " s";
}

class TurnTest : public PlayerMovementTest, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(TurnTest, AimTurnsAndWrapsAtTheEdges)
{
    const TurnCase& turn = GetParam();
    makePlayer(turn.start);
    if (turn.left)
        held.insert(KeyA);
    if (turn.right)
        held.insert(KeyD);
    frame(turn.deltaTime);
    EXPECT_NEAR(movement->getAngle(), turn.expected, 1e-3f);
    EXPECT_LT(movement->getAngle(), 360.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnTest,
                         ::testing::Values(TurnCase{0.f, true, false, 0.125f, 335.f},
                                           TurnCase{0.f, true, false, 0.0005f, 359.9f},
                                           TurnCase{350.f, false, true, 0.125f, 15.f},
                                           TurnCase{359.9f, false, true, 0.001f, 0.1f},
                                           TurnCase{10.f, true, true, 0.125f, 345.f},
                                           TurnCase{-30.f, false, false, 0.125f, -30.f},
                                           TurnCase{-30.f, false, true, 0.125f, -5.f},
                                           // A frame of 4 s (800 degrees) still lands in range.
                                           TurnCase{0.f, true, false, 4.f, 280.f}));

TEST_F(PlayerMovementTest, BallCountsAsRestingUpToOnePixelPerSecondOnEachAxis)
{
    const struct
    {
        sf::Vector2f velocity;
        bool moving;
    } cases[] = {{{1.f, 1.f}, false}, {{-1.f, -1.f}, false}, {{1.01f, 0.f}, true}, {{0.f, -1.5f}, true}};
    makePlayer(0.f);
    held.insert(KeyD);
    for (const auto& c : cases)
    {
        body->setVelocity(c.velocity);
        const float before = movement->getAngle();
        frame(0.125f);
        EXPECT_EQ(movement->isMoving(), c.moving) << c.velocity.x << ", " << c.velocity.y;
        EXPECT_EQ(movement->getAngle() != before, !c.moving) << "only a resting ball can be aimed";
    }
}

TEST_F(PlayerMovementTest, PlayerWithoutBindingsNeverTurnsOrShoots)
{
    makePlayer(45.f, 1.f, 0.f, 5);
    for (int key = 0; key < Quarnel::InputManager::KeyCount; ++key)
        held.insert(key);
    frame(1.f);
    held.clear();
    frame();
    frame();
    body->update(0.1f);
    EXPECT_EQ(movement->getAngle(), 45.f);
    EXPECT_EQ(movement->getPower(), 0.f);
    EXPECT_EQ(body->getVelocity(), sf::Vector2f());
}

// A pad plays the ball as the keys do: the stick aims, button 0 charges and its let-go
// fires. Unplugged mid-charge the pad fires nothing and the charge waits; the next
// let-go, of the button or the key, fires it whole.
TEST_F(PlayerMovementTest, APadAimsAndFiresAndAnUnplugMidChargeKeepsTheCharge)
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    Quarnel::PadBindings& pads = Quarnel::PadBindings::getInstance();
    pads.setDefaults();
    pads.attach(input);
    Quarnel::PadState pad;
    pad.connected = true;
    input.setPadPoll([&pad](unsigned index) { return index == 0 ? pad : Quarnel::PadState{}; });
    const auto padFrame = [&](float deltaTime) {
        movement->update(deltaTime);
        input.update();
        pads.afterLatch(input);
    };
    makePlayer(0.f);

    pad.axes[Quarnel::PadAxisX] = 100.f;
    padFrame(0.f);
    padFrame(0.25f);
    EXPECT_EQ(movement->getAngle(), 50.f);
    pad.axes[Quarnel::PadAxisX] = 20.f; // drift, inside the dead zone
    padFrame(0.f);
    padFrame(0.25f);
    EXPECT_EQ(movement->getAngle(), 50.f);

    pad.buttons[0] = true;
    padFrame(0.f);
    padFrame(0.25f);
    padFrame(0.25f);
    ASSERT_EQ(movement->getPower(), 2500.f);
    pad.connected = false;
    padFrame(0.f);
    padFrame(0.25f);
    padFrame(0.25f);
    EXPECT_EQ(movement->getPower(), 2500.f) << "neither fired nor charged while unplugged";
    body->update(0.1f);
    EXPECT_EQ(body->getVelocity(), sf::Vector2f());

    // Back in with the button down, the charge goes on; the let-go fires it.
    pad.connected = true;
    padFrame(0.f);
    padFrame(0.25f);
    EXPECT_EQ(movement->getPower(), 3750.f);
    pad.buttons[0] = false;
    padFrame(0.f);
    padFrame(0.f);
    EXPECT_EQ(movement->getPower(), 0.f);
    body->update(0.1f);
    EXPECT_GT(body->getVelocity().x, 0.f);
    EXPECT_GT(body->getVelocity().y, 0.f);
    input.setPadPoll(nullptr);
}

} // namespace

// Online, a seat's own arrow and gauge are drawn ahead of the agreed steps from the bits
// pressed and not yet run: once those steps run, the ball's aim and charge are exactly
// what was drawn, and a let-go drawn ahead empties the gauge as the shot will.
TEST_F(PlayerMovementTest, AnAimDrawnAheadIsTheAimTheStepsThenReach)
{
    using Birdivane::MatchRecord;
    using Birdivane::ShownAim;
    constexpr std::uint8_t left = MatchRecord::turnLeft, right = MatchRecord::turnRight, shoot = MatchRecord::shoot,
                           letGo = MatchRecord::shootLetGo;
    struct Case
    {
        const char* what;
        float start;
        std::vector<std::uint8_t> bits;
    };
    const Case cases[] = {
        {"turning left across 0", 3.f, std::vector<std::uint8_t>(40, left)},
        {"turning right, then both held", 350.f, {right, right, right, left | right, left | right}},
        {"turning while charging", 90.f, {shoot, left | shoot, left | shoot, right | shoot, shoot}},
        {"a charge past the full one", 0.f, std::vector<std::uint8_t>(300, shoot)},
    };
    constexpr float step = 1.f / 120.f;
    makePlayer(0.f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        movement = std::make_shared<Component_PlayerMovement>(ball.get(), 0, c.start);
        Birdivane::SeatControls controls;
        std::size_t at = 0;
        controls.play([&](unsigned seat) { return seat == 0 && at < c.bits.size() ? c.bits[at] : std::uint8_t{0}; });
        movement->setControls(&controls);
        const ShownAim shown =
            ShownAim::ahead(movement->getAngle(), movement->getPower(), movement->getMaxPower(), c.bits, step);
        movement->showAhead(shown.angle, shown.power);
        EXPECT_EQ(movement->getShownAngle(), shown.angle);
        for (at = 0; at < c.bits.size(); ++at)
            movement->update(step);
        EXPECT_EQ(movement->getAngle(), shown.angle);
        EXPECT_EQ(movement->getPower(), shown.power);
        EXPECT_EQ(movement->getShownAngle(), movement->getAngle()) << "an update draws the agreed aim again";
    }

    // A let-go ahead: the gauge drawn empty, the aim as it was when the ball leaves.
    const ShownAim fired = ShownAim::ahead(10.f, 2000.f, 10000.f, {shoot, letGo, left, left}, step);
    EXPECT_EQ(fired.power, 0.f);
    EXPECT_EQ(fired.angle, 10.f);
}
