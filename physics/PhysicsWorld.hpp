#pragma once

#include "physics/CollisionRecord.hpp"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Quarnel
{

class Component_Hitable;
class Component_RigidBody;

// A set of shapes stepped together: finds overlapping pairs, tells the bodies'
// observers, bounces solid contacts and pushes them apart, then integrates every body
// once. The game's own field is one (held by the physics manager); a computer player
// steps a copy of the field in another, so it foresees a shot by the very same rules.
class PhysicsWorld
{
public:
    // One step: detect and notify, resolve, integrate.
    void step(float deltaTime);

    // Lists a shape (not owned); shapes are tested in the order they were listed.
    void addShape(Component_Hitable* shape);

    // Forgets every shape.
    void clearShapes();

    // How many listed solid shapes of other bodies overlap the shape.
    int countOverlaps(const Component_Hitable* shape) const;

    // The listed shapes, in listing order.
    const std::vector<Component_Hitable*>& getShapes() const { return shapes; }

    // The contacts found by the last step.
    const std::vector<CollisionRecord>& getCollisions() const { return collisions; }

    // Called once for every contact resolved (the game knocks wood there); none by default.
    void setOnImpact(std::function<void()> handler) { onImpact = std::move(handler); }

private:
    void preparePairs();
    void detect();
    void resolve();
    void integrate(float deltaTime);

    std::vector<Component_Hitable*> shapes;
    std::vector<CollisionRecord> collisions;
    std::function<void()> onImpact;
    // Worked out again whenever the shapes change: the pairs that can ever touch (two
    // immovable bodies never do, masses never change), in the order the step tests them,
    // and each body once, by its first shape, in the order the step integrates them.
    bool prepared = false;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<Component_RigidBody*> bodies;
};

} // namespace Quarnel
