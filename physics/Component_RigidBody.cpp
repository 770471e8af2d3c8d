#include "physics/Component_RigidBody.hpp"

#include "engine/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace Quarnel
{

namespace
{

bool isFinite(sf::Vector2f v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

Component_RigidBody::Component_RigidBody(GameObject* owner, float mass, float bounciness, float drag)
    : Component(owner),
      mass(mass),
      inverseMass(mass == 0.f ? 0.f : 1.f / mass),
      bounciness(bounciness),
      drag(drag)
{
}

void Component_RigidBody::update(float deltaTime)
{
    // No time passes in an empty (or broken) step: impulses wait for the next real
    // step, where their effect is the same, since it does not depend on the step length.
    if (!(deltaTime > 0.f) || !std::isfinite(deltaTime))
        return;

    sf::Vector2f sum;
    for (const sf::Vector2f& force : forces)
        sum += force;
    for (const sf::Vector2f& impulse : impulses)
        sum += impulse / (deltaTime * 100.f);
    impulses.clear();

    const sf::Vector2f acceleration = sum * inverseMass;
    const float k = (drag + extraDrag) * deltaTime;
    extraDrag = 0.f;
    const float factor = 1.f - std::min(1.f, k);

    const sf::Vector2f newVelocity = (acceleration * deltaTime + velocity) * factor;
    const sf::Vector2f newPosition = gameObject->getPosition() + newVelocity * deltaTime;
    // Whatever numbers a map feeds in, a body never takes a non-finite position.
    if (!isFinite(newVelocity) || !isFinite(newPosition))
    {
        velocity = sf::Vector2f();
        return;
    }
    velocity = newVelocity;
    gameObject->setPosition(newPosition);
}

bool Component_RigidBody::isActive() const
{
    return gameObject->isActive();
}

void Component_RigidBody::addImpulse(sf::Vector2f impulse)
{
    impulses.push_back(impulse);
}

void Component_RigidBody::addForce(sf::Vector2f force)
{
    forces.push_back(force);
}

void Component_RigidBody::setExtraDrag(float extra)
{
    extraDrag = extra;
}

void Component_RigidBody::addObserver(std::shared_ptr<CollisionObserver> observer)
{
    observers.push_back(std::move(observer));
}

void Component_RigidBody::setVelocity(sf::Vector2f newVelocity)
{
    velocity = isFinite(newVelocity) ? newVelocity : sf::Vector2f();
}

} // namespace Quarnel
