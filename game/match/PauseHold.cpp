/*
 * Stops a match's bodies and later gives each its noted speed back.
 */
#include "game/match/PauseHold.hpp"

#include "engine/GameObject.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

void PauseHold::hold(const std::vector<std::shared_ptr<Quarnel::GameObject>>& objects)
{
    // Plain pointers are kept, so the bodies must outlive the list, until release() or clear()
    // empties it.
    held.clear();
    for (const auto& object : objects)
        if (const auto body = object->getRigidBody())
        {
            held.emplace_back(body.get(), body->getVelocity());
            body->setVelocity(sf::Vector2f(0.f, 0.f));
        }
}

void PauseHold::release()
{
    for (const auto& [body, velocity] : held)
        body->setVelocity(velocity);
    held.clear();
}

} // namespace Birdivane
