// Making a player from a ball object of the map.

#include "FieldFixture.hpp"

#include "game/match/Component_MovementGUI.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_PowerMeter.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_TeeMark.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/match/Component_BallMark.hpp"
#include "game/match/Player.hpp"
#include "map/MapLoader.hpp"

using Birdivane::Component_MovementGUI;
using Birdivane::Component_PlayerMovement;
using Birdivane::Component_Score;
using Birdivane::Player;

namespace
{

using PlayerTest = FieldFixture::FieldTest;

TEST_F(PlayerTest, InitTurnsTheMapsBallIntoAPlayer)
{
    // The map loader leaves balls of absent players inactive; the player wakes them.
    auto ball = FieldFixture::makeBall("player3", sf::Vector2f(200.f, 300.f));
    ball->setActive(false);
    const auto loaderComponents = ball->getComponents();

    Player player(sf::Vector2f(10.f, 85.f), -30.f);
    ASSERT_TRUE(player.init(2, "player3"));

    EXPECT_TRUE(ball->isActive());
    EXPECT_TRUE(ball->hasTag("PLAYER"));
    EXPECT_EQ(player.gameObject, ball);
    EXPECT_EQ(player.hitCircle, ball->getComponent<Quarnel::Component_HitCircle>());
    EXPECT_EQ(player.name, "player3");

    // The loader's components first, then movement, arrow, power meter, the mark on the
    // ball, score and tee mark, updated in that order.
    const auto& components = ball->getComponents();
    ASSERT_EQ(components.size(), loaderComponents.size() + 6);
    EXPECT_TRUE(std::equal(loaderComponents.begin(), loaderComponents.end(), components.begin()));
    const auto movement = std::dynamic_pointer_cast<Component_PlayerMovement>(components[2]);
    const auto arrow = std::dynamic_pointer_cast<Component_MovementGUI>(components[3]);
    const auto meter = std::dynamic_pointer_cast<Birdivane::Component_PowerMeter>(components[4]);
    const auto mark = std::dynamic_pointer_cast<Birdivane::Component_BallMark>(components[5]);
    const auto score = std::dynamic_pointer_cast<Component_Score>(components[6]);
    ASSERT_TRUE(movement && arrow && meter && mark && score);
    EXPECT_EQ(player.movement, movement);
    // Player 3's ball carries its mark, 3, centred on it and dark on the white ball; its
    // score has the badge of the same colour and mark, and the plate's rim in the colour.
    EXPECT_EQ(mark->getMark().getString().toAnsiString(), "3");
    EXPECT_EQ(mark->getMark().getFillColor(), Birdivane::playerInk(2));
    EXPECT_EQ(mark->getMark().getPosition(), sf::Vector2f(210.f, 310.f));
    ASSERT_TRUE(score->getBadge());
    EXPECT_EQ(score->getBadge()->getBall().getFillColor(), Birdivane::playerColour(2));
    EXPECT_EQ(score->getBadge()->getMark().getString().toAnsiString(), "3");
    EXPECT_EQ(score->getPlate().getOutlineColor(), Birdivane::playerColour(2));
    // The tee mark rings the ball's start in the same colour.
    const auto tee = std::dynamic_pointer_cast<Birdivane::Component_TeeMark>(components[7]);
    ASSERT_TRUE(tee);
    EXPECT_EQ(tee->getRing().getOutlineColor(), Birdivane::playerColour(2));
    EXPECT_EQ(tee->getRing().getPosition(), sf::Vector2f(210.f, 310.f));
    EXPECT_EQ(movement->getPlayerIndex(), 2);
    EXPECT_EQ(movement->getAngle(), -30.f);
    EXPECT_EQ(score, player.score);
    EXPECT_EQ(score->getLabel(), "Player 3") << "a person is named as the start card names them";
    EXPECT_EQ(score->getValue(), 0.f);
    EXPECT_EQ(arrow->getOffset(), sf::Vector2f(10.f, 10.f));

    const Quarnel::RenderManager& render = Quarnel::RenderManager::getInstance();
    ASSERT_EQ(render.getLayerCount(), 10u);
    EXPECT_EQ(render.getLayer(7).back(), mark.get());
    EXPECT_EQ(render.getLayer(8), (std::vector<Quarnel::Component_Drawable*>{arrow.get(), meter.get()}));
    EXPECT_EQ(render.getLayer(9), std::vector<Quarnel::Component_Drawable*>{score.get()});
}

TEST_F(PlayerTest, InitForABallTheMapCannotProvideBuildsNothing)
{
    // A ball without a circle could never be found free after the water; one without
    // a body could never roll. Both are refused like a missing name.
    auto noCircle = FieldFixture::makeBody("player2", sf::Vector2f(), 1.f, 0.f);
    Quarnel::GameObjectManager::getInstance().createObject("player3");
    auto noBody = Quarnel::GameObjectManager::getInstance().getObject("player3");
    noBody->addComponent(std::make_shared<Quarnel::Component_HitCircle>(noBody.get(), 10.f, sf::Vector2f(), false));

    for (const char* name : {"player1", "player2", "player3"})
    {
        Player player(sf::Vector2f(10.f, 35.f), 30.f);
        EXPECT_FALSE(player.init(0, name)) << name;
        EXPECT_FALSE(player.gameObject);
        EXPECT_FALSE(player.hitCircle);
        EXPECT_FALSE(player.score);
    }
    EXPECT_FALSE(Quarnel::GameObjectManager::getInstance().getObject("player1")) << "nothing is created";
    EXPECT_EQ(noCircle->getComponents().size(), 1u);
    EXPECT_EQ(noBody->getComponents().size(), 1u);
    EXPECT_TRUE(noCircle->getTags().empty());
    EXPECT_EQ(Quarnel::RenderManager::getInstance().getDrawableCount(), 0u);
}

TEST_F(PlayerTest, PlayersBallFliesWhenTheShotIsReleased)
{
    // Player 2 (keys F/H/T) aims at 150 degrees; one second of charge on mass 1 flies
    // at (cos 150, sin 150) x 50 = (-43.30127, 25) px/s.
    auto ball = FieldFixture::makeBall("player2", sf::Vector2f(200.f, 300.f));
    Player player(sf::Vector2f(10.f, 60.f), 150.f);
    ASSERT_TRUE(player.init(1, "player2"));
    auto frame = [&] {
        for (const auto& component : ball->getComponents())
            component->update(0.25f);
        latch();
    };
    held.insert(sf::Keyboard::T);
    for (int i = 0; i < 4; ++i)
        frame();
    held.clear();
    frame();
    frame();
    frame();
    EXPECT_NEAR(ball->getRigidBody()->getVelocity().x, -43.30127f, 1e-3f);
    EXPECT_NEAR(ball->getRigidBody()->getVelocity().y, 25.f, 1e-3f);
    EXPECT_TRUE(ball->getComponent<Component_PlayerMovement>()->isMoving());
}

TEST_F(PlayerTest, EveryBallOfTheGameMapTakesAPlayer)
{
    Quarnel::MapLoader().loadMap("grassmap.tmx", sf::Vector2f(-64.f, -36.f));
    for (int index = 0; index < 4; ++index)
    {
        Player player;
        const std::string name = "player" + std::to_string(index + 1);
        EXPECT_TRUE(player.init(index, name)) << name;
    }
    // The goal zone needs two places to roam between.
    auto& registry = Quarnel::GameObjectManager::getInstance();
    EXPECT_TRUE(registry.getObject("goalLocation0"));
    EXPECT_TRUE(registry.getObject("goalLocation1"));
}

} // namespace
