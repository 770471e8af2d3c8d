#include "game/Component_PlayerMovement.hpp"

#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "physics/Component_RigidBody.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

using Quarnel::InputManager;

Component_PlayerMovement::Component_PlayerMovement(Quarnel::GameObject* owner, int playerIndex, float startRotation)
    : Component(owner), playerIndex(playerIndex), angle(startRotation)
{
}

void Component_PlayerMovement::update(float deltaTime)
{
    const auto body = gameObject->getRigidBody();
    if (!body || !std::isfinite(deltaTime) || deltaTime < 0.f)
        return;

    const sf::Vector2f velocity = body->getVelocity();
    moving = std::abs(velocity.x) > RestSpeed || std::abs(velocity.y) > RestSpeed;
    if (moving)
        return;

    // A negative index has no bindings, like any index past the last player.
    const unsigned player = playerIndex < 0 ? ~0u : static_cast<unsigned>(playerIndex);
    const InputManager& input = InputManager::getInstance();
    turn(input, player, deltaTime);

    if (input.isActionDown("shoot", player))
    {
        power = std::min(power + deltaTime * ChargeRate, maxPower);
        return;
    }
    if (input.wasActionReleased("shoot", player))
        fire();
}

void Component_PlayerMovement::turn(const InputManager& input, unsigned player, float deltaTime)
{
    // The angle is wrapped only when a turn crosses 0 or 360, so an untouched start
    // angle such as -30 stays as it is. fmod keeps even a very long frame in range.
    if (input.isActionDown("turn_left", player))
    {
        angle -= deltaTime * TurnRate;
        if (angle < 0.f)
            angle = std::fmod(angle, 360.f) + 360.f;
        // A hair below 0 rounds up to 360 in single precision; that is 0 again.
        if (angle >= 360.f)
            angle = 0.f;
    }
    else if (input.isActionDown("turn_right", player))
    {
        angle += deltaTime * TurnRate;
        if (angle >= 360.f)
            angle = std::fmod(angle, 360.f);
    }
}

void Component_PlayerMovement::fire()
{
    const float radians = angle * 3.1415927f / 180.f;
    gameObject->getRigidBody()->addImpulse(sf::Vector2f(std::cos(radians) * power, std::sin(radians) * power));
    if (onFire && power > 0.f)
        onFire(power / maxPower);
    power = 0.f;
}

} // namespace Birdivane
