/*
 * Links a shape to its owner's body and hands it to the physics manager when registerShape is
 * called.
 */
#include "physics/Component_Hitable.hpp"

#include "engine/GameObject.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"

namespace Quarnel
{

// The body is fetched once, so the owner needs its body before its shapes are made.
Component_Hitable::Component_Hitable(GameObject* owner) : Component(owner), rigidBody(owner->getRigidBody()) {}

void Component_Hitable::registerShape()
{
    PhysicsManager::getInstance().registerShape(this);
}

bool Component_Hitable::isActive() const
{
    return gameObject->isActive();
}

std::shared_ptr<Component_RigidBody> Component_Hitable::getRigidBody() const
{
    return rigidBody;
}

} // namespace Quarnel
