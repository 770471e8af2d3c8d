#pragma once

#include "physics/PhysicsWorld.hpp"

#include <vector>

namespace Quarnel
{

class Component_Hitable;

// The game's own field: runs one physics step over every registered shape (finds
// overlapping pairs, tells the bodies' observers, bounces solid contacts with a wooden
// knock and pushes them apart, then integrates every body once).
class PhysicsManager
{
public:
    // The one physics manager of the program, created on first use.
    static PhysicsManager& getInstance();

    // One step: detect and notify, resolve, integrate. The match that owns the shapes
    // steps it (right after each of its own steps); the game loop does not.
    void step(float deltaTime);

    // Whether contacts knock (on by default). A match stepped with no sound at all (a
    // replay verified without a display) is stepped unheard.
    void setHeard(bool heard);

    // Lists a shape (not owned).
    void registerShape(Component_Hitable* shape);

    // Forgets every shape; the playing screen calls it before dropping its objects.
    void clearShapes();

    // How many registered solid shapes of other bodies overlap the shape.
    int countOverlaps(Component_Hitable* shape) const;

    // The registered shapes, in registration order.
    const std::vector<Component_Hitable*>& getShapes() const { return world.getShapes(); }

    // The contacts found by the last step.
    const std::vector<CollisionRecord>& getCollisions() const { return world.getCollisions(); }

private:
    PhysicsManager();

    static void playImpactSound();

    PhysicsWorld world;
};

} // namespace Quarnel
