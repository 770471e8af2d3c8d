// The aiming arrow: placement, turning, charge colour (by value and on screen) and
// hiding while the ball rolls; the power gauge beside a charging ball.

#include "FieldFixture.hpp"

#include "game/match/Component_MovementGUI.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_PowerMeter.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <limits>

using Birdivane::Component_MovementGUI;
using Birdivane::Component_PlayerMovement;
using FieldFixture::makeBall;

namespace
{

constexpr int KeyW = sf::Keyboard::W;

class ArrowTest : public FieldFixture::FieldTest
{
protected:
    // Player 1's ball, radius 10, with its corner at (100, 100): the arrow turns
    // around (110, 110) and its 20 x 8 bar starts one arrow length (20) beyond.
    void makeArrow(float startRotation)
    {
        ball = makeBall("player1", sf::Vector2f(100.f, 100.f), 10.f);
        movement = std::make_shared<Component_PlayerMovement>(ball.get(), 0, startRotation);
        ball->addComponent(movement);
        arrow = std::make_shared<Component_MovementGUI>(ball.get(), movement, "arrow", 8);
        arrow->init();
        ball->addComponent(arrow);
        ASSERT_TRUE(canvas.create(256, 256));
        Quarnel::RenderManager::getInstance().setTarget(&canvas);
    }

    // Charges player 1's shot to `power` (a multiple of 1250) at rest.
    void chargeTo(float power)
    {
        held.insert(KeyW);
        while (movement->getPower() < power)
        {
            movement->update(0.25f);
            latch();
        }
    }

    // Updates the ball's components, draws every layer and reads one pixel.
    sf::Color drawAndRead(unsigned x, unsigned y)
    {
        movement->update(0.f);
        arrow->update(0.f);
        canvas.clear(sf::Color::Black);
        Quarnel::RenderManager::getInstance().draw();
        canvas.display();
        return canvas.getTexture().copyToImage().getPixel(x, y);
    }

    std::shared_ptr<Quarnel::GameObject> ball;
    std::shared_ptr<Component_PlayerMovement> movement;
    std::shared_ptr<Component_MovementGUI> arrow;
    sf::RenderTexture canvas;
};

// White at no charge, yellow at half, red at full; each channel blended in single
// precision and cut towards zero.
struct ColourCase
{
    float power;
    sf::Color colour;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << "power " << c.power;
}

class ArrowColourTest : public ArrowTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ArrowColourTest, ChargeTintsTheArrowOnScreen)
{
    const ColourCase& c = GetParam();
    makeArrow(0.f);
    chargeTo(c.power);
    EXPECT_EQ(arrow->colourFor(c.power / 10000.f), c.colour);
    const sf::Color pixel = drawAndRead(140, 110);
    EXPECT_EQ(arrow->getSprite().getColor(), c.colour);
    EXPECT_EQ(pixel, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Charges, ArrowColourTest,
                         ::testing::Values(ColourCase{0.f, sf::Color(255, 255, 255)},
                                           ColourCase{2500.f, sf::Color(255, 255, 127)},
                                           ColourCase{5000.f, sf::Color(255, 255, 0)},
                                           ColourCase{7500.f, sf::Color(255, 127, 0)},
                                           ColourCase{10000.f, sf::Color(255, 0, 0)}));

TEST_F(ArrowTest, ColourStaysInRangeForChargesOutsideZeroToOne)
{
    makeArrow(0.f);
    EXPECT_EQ(arrow->colourFor(-1.f), sf::Color::White);
    EXPECT_EQ(arrow->colourFor(3.f), sf::Color::Red);
    EXPECT_EQ(arrow->colourFor(std::numeric_limits<float>::quiet_NaN()), sf::Color::White);
}

TEST_F(ArrowTest, ArrowPointsAlongTheAimFromBeyondTheBall)
{
    // At 0 degrees the bar covers x 130..150, y 106..114; turned to 90 degrees
    // (clockwise, down the screen) it covers x 106..114, y 130..150.
    makeArrow(0.f);
    EXPECT_EQ(drawAndRead(140, 110), sf::Color::White);
    EXPECT_EQ(drawAndRead(110, 140), sf::Color::Black);
    EXPECT_EQ(drawAndRead(125, 110), sf::Color::Black) << "one arrow length stays clear of the ball";

    held.insert(sf::Keyboard::D);
    movement->update(0.45f);
    held.clear();
    EXPECT_NEAR(movement->getAngle(), 90.f, 1e-3f);
    EXPECT_EQ(drawAndRead(110, 140), sf::Color::White);
    EXPECT_EQ(drawAndRead(140, 110), sf::Color::Black);
}

TEST_F(ArrowTest, ArrowHidesWhileTheBallRollsAndReturnsAtRest)
{
    makeArrow(0.f);
    auto body = ball->getRigidBody();
    const struct
    {
        sf::Vector2f velocity;
        sf::Color pixel;
    } frames[] = {{{0.f, 0.f}, sf::Color::White}, {{1.5f, 0.f}, sf::Color::Black}, {{0.5f, -1.f}, sf::Color::White}};
    for (const auto& f : frames)
    {
        body->setVelocity(f.velocity);
        EXPECT_EQ(drawAndRead(140, 110), f.pixel) << f.velocity.x << ", " << f.velocity.y;
    }
}

TEST_F(ArrowTest, ScaledBallScalesTheArrowButTurnsAroundTheUnscaledCentre)
{
    makeArrow(0.f);
    ball->setScale(2.f, 2.f);
    arrow->update(0.f);
    EXPECT_EQ(arrow->getSprite().getScale(), sf::Vector2f(2.f, 2.f));
    EXPECT_EQ(arrow->getSprite().getPosition(), sf::Vector2f(110.f, 110.f));
}

TEST_F(ArrowTest, TurningPointComesFromTheBallsShape)
{
    Quarnel::GameObjectManager& registry = Quarnel::GameObjectManager::getInstance();
    registry.createObject("bare");
    auto bare = registry.getObject("bare");
    auto boxed = FieldFixture::makeZone("boxed", sf::FloatRect(0.f, 0.f, 30.f, 16.f));
    auto round = makeBall("round", sf::Vector2f(), 12.f);
    const struct
    {
        std::shared_ptr<Quarnel::GameObject> object;
        sf::Vector2f offset;
    } cases[] = {{round, {12.f, 12.f}}, {boxed, {15.f, 8.f}}, {bare, {0.f, 0.f}}};
    for (const auto& c : cases)
    {
        auto movement = std::make_shared<Component_PlayerMovement>(c.object.get(), 0, 0.f);
        Component_MovementGUI gui(c.object.get(), movement, "arrow", 8);
        gui.init();
        EXPECT_EQ(gui.getOffset(), c.offset);
        EXPECT_EQ(gui.getSprite().getOrigin(), sf::Vector2f(-20.f, 4.f));
    }
    Quarnel::RenderManager::getInstance().clear();
}

} // namespace

// The power gauge stands right of the ball (x 128..138, y 88..132 for this ball), fills
// from the bottom with the charge in the arrow's colour, and hides at no charge and
// while the ball rolls.
TEST_F(ArrowTest, PowerGaugeFillsWithTheChargeBesideARestingBall)
{
    makeArrow(180.f); // the arrow points left, away from the gauge
    const auto gauge = std::make_shared<Birdivane::Component_PowerMeter>(ball.get(), movement, arrow,
                                                                         sf::Color::Blue, 10.f, 8);
    ball->addComponent(gauge);
    const sf::Vector2u lowInside(133, 128);
    const sf::Vector2u highInside(133, 92);
    EXPECT_FALSE(gauge->isShowing());
    EXPECT_EQ(drawAndRead(lowInside.x, lowInside.y), sf::Color::Black);

    chargeTo(5000.f);
    EXPECT_FLOAT_EQ(gauge->fillRatio(), 0.5f);
    EXPECT_EQ(drawAndRead(lowInside.x, lowInside.y), sf::Color::Yellow) << "the lower half is filled";
    EXPECT_NE(drawAndRead(highInside.x, highInside.y), sf::Color::Yellow) << "the upper half is not";

    chargeTo(10000.f);
    EXPECT_EQ(drawAndRead(highInside.x, highInside.y), sf::Color::Red) << "full, in the arrow's red";

    ball->getRigidBody()->setVelocity(sf::Vector2f(5.f, 0.f));
    EXPECT_EQ(drawAndRead(lowInside.x, lowInside.y), sf::Color::Black) << "hidden while rolling";
}
