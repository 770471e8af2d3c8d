/*
 * Cuts the score of a ball overlapping the water, then stops the ball and sends it back to its
 * circle's spawn position, once the base class has matched both tags.
 */
#include "game/match/Collision_DestroyPlayer.hpp"

#include "engine/GameObject.hpp"
#include "game/match/Component_Score.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

Collision_DestroyPlayer::Collision_DestroyPlayer(Quarnel::Component_RigidBody* zoneBody)
    : Collision_PlayerInZone(zoneBody, "KILL_ZONE")
{
}

void Collision_DestroyPlayer::onBallInside(Quarnel::Component_RigidBody& ball)
{
    // A score of 50 becomes 40; a ball without a score component is still stopped.
    Quarnel::GameObject* object = ball.getGameObject();
    if (const auto score = object->getComponent<Component_Score>())
        score->setValue(score->getValue() * ScoreKept);
    const auto circle = object->getComponent<Quarnel::Component_HitCircle>();
    ball.setVelocity(sf::Vector2f(0.f, 0.f));
    // Without a circle there is no start to go back to; the ball just stops.
    if (!circle)
        return;
    // As a trigger, the ball can share its start with another ball already there.
    circle->setTrigger(true);
    object->setPosition(circle->getSpawnPosition());
}

} // namespace Birdivane
