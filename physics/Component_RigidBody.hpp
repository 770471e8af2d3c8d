#pragma once

#include "engine/Component.hpp"
#include "physics/CollisionObserver.hpp"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <vector>

namespace Quarnel
{

// The physical body of an object: mass, bounciness and drag, one-step impulses and a
// velocity in pixels per second that moves the object when integrated. It also
// carries the observers told about its shapes' overlaps.
class Component_RigidBody : public Component
{
public:
    // A body at rest; a mass of 0 makes it immovable by impulses and contacts.
    Component_RigidBody(GameObject* owner, float mass, float bounciness, float drag);

    // One integration step: forces and pending impulses, drag, then the move.
    void update(float deltaTime) override;

    // Whether the owning object is active.
    virtual bool isActive() const;

    // Queues an impulse for the next integration only.
    void addImpulse(sf::Vector2f impulse);

    // Adds a force that every integration applies until the body goes.
    void addForce(sf::Vector2f force);

    // Sets drag added for the next integration only (zones call it every step).
    void setExtraDrag(float drag);

    // Adds an observer told about every overlap of this body's shapes.
    void addObserver(std::shared_ptr<CollisionObserver> observer);

    float getMass() const { return mass; }
    float getInverseMass() const { return inverseMass; }
    float getBounciness() const { return bounciness; }
    float getDrag() const { return drag; }
    float getExtraDrag() const { return extraDrag; }
    sf::Vector2f getVelocity() const { return velocity; }

    // Overwrites the velocity (contacts and the water do).
    void setVelocity(sf::Vector2f newVelocity);

    // Bodies that share a pass-through group other than 0 never touch each other (the
    // balls of a match played with collisions off); they still meet everything else.
    // Set before the body's shapes are first stepped: a world works out once which
    // pairs can ever touch.
    void setPassGroup(int group) { passGroup = group; }
    int getPassGroup() const { return passGroup; }

    // The observers, in the order they were added.
    const std::vector<std::shared_ptr<CollisionObserver>>& getObservers() const { return observers; }

private:
    float mass;
    float inverseMass;
    float bounciness;
    float drag;
    float extraDrag = 0.f;
    int passGroup = 0;
    std::vector<sf::Vector2f> forces;
    std::vector<sf::Vector2f> impulses;
    sf::Vector2f velocity;
    std::vector<std::shared_ptr<CollisionObserver>> observers;
};

} // namespace Quarnel
