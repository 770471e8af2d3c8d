#pragma once

#include <memory>

namespace Quarnel
{

class Component_RigidBody;

// A game rule that reacts when a shape of the body it watches overlaps another shape.
class CollisionObserver
{
public:
    virtual ~CollisionObserver() = default;

    // Called once per physics step for every overlap with a shape of the body `other`.
    virtual void onCollision(std::shared_ptr<Component_RigidBody> other) = 0;
};

} // namespace Quarnel
