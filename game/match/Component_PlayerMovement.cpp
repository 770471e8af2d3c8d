#include "game/match/Component_PlayerMovement.hpp"

#include "engine/GameObject.hpp"
#include "game/match/SeatControls.hpp"
#include "physics/Component_RigidBody.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

Component_PlayerMovement::Component_PlayerMovement(Quarnel::GameObject* owner, int playerIndex, float startRotation)
    : Component(owner), playerIndex(playerIndex), angle(startRotation)
{
}

void Component_PlayerMovement::update(float deltaTime)
{
    shownAhead = false;
    const auto body = gameObject->getRigidBody();
    if (!body || !std::isfinite(deltaTime) || deltaTime < 0.f)
        return;

    const sf::Vector2f velocity = body->getVelocity();
    moving = !BallRules::isAtRest(velocity);
    if (moving)
        return;

    // A negative index has no bindings, like any index past the last player.
    const unsigned player = playerIndex < 0 ? ~0u : static_cast<unsigned>(playerIndex);
    static const SeatControls latch;
    const SeatControls& read = controls ? *controls : latch;
    turn(read, player, deltaTime);

    if (read.isHeld("shoot", player))
    {
        power = chargedPower(power, deltaTime, maxPower);
        return;
    }
    if (read.letGoOfShoot(player))
        fire();
}

void Component_PlayerMovement::turn(const SeatControls& controls, unsigned player, float deltaTime)
{
    if (controls.isHeld("turn_left", player))
        angle = turnedAngle(angle, deltaTime, Turn::Left);
    else if (controls.isHeld("turn_right", player))
        angle = turnedAngle(angle, deltaTime, Turn::Right);
}

float Component_PlayerMovement::turnedAngle(float angle, float deltaTime, Turn turn)
{
    // The angle is wrapped only when a turn crosses 0 or 360, so an untouched start
    // angle such as -30 stays as it is. fmod keeps even a very long frame in range.
    if (turn == Turn::Left)
    {
        angle -= deltaTime * TurnRate;
        if (angle < 0.f)
            angle = std::fmod(angle, 360.f) + 360.f;
        // A hair below 0 rounds up to 360 in single precision; that is 0 again.
        if (angle >= 360.f)
            angle = 0.f;
        return angle;
    }
    angle += deltaTime * TurnRate;
    if (angle >= 360.f)
        angle = std::fmod(angle, 360.f);
    return angle;
}

float Component_PlayerMovement::chargedPower(float power, float deltaTime, float maxPower)
{
    return std::min(power + deltaTime * ChargeRate, maxPower);
}

sf::Vector2f Component_PlayerMovement::shotImpulse(float angle, float power)
{
    const float radians = angle * 3.1415927f / 180.f;
    return {std::cos(radians) * power, std::sin(radians) * power};
}

void Component_PlayerMovement::fire()
{
    gameObject->getRigidBody()->addImpulse(shotImpulse(angle, power * shotScale));
    if (onFire && power > 0.f)
        onFire(power / maxPower);
    power = 0.f;
}

} // namespace Birdivane
