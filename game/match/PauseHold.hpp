#pragma once

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace Quarnel
{
class Component_RigidBody;
class GameObject;
} // namespace Quarnel

namespace Birdivane
{

// A paused match's bodies stand still: the physics step runs every step whatever the
// screen does, so the balls and the car keep their places by giving their speeds here
// until the match resumes. A match played back pauses the same way, or it would not
// come out the same.
class PauseHold
{
public:
    // Takes the speed of every body among the objects and holds it.
    void hold(const std::vector<std::shared_ptr<Quarnel::GameObject>>& objects);

    // Gives every held speed back.
    void release();

    // Forgets the held speeds (the match is over).
    void clear() { held.clear(); }

private:
    std::vector<std::pair<Quarnel::Component_RigidBody*, sf::Vector2f>> held;
};

} // namespace Birdivane
