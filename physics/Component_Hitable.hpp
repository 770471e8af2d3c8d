#pragma once

#include "engine/Component.hpp"

#include <SFML/System/Vector2.hpp>

#include <memory>

namespace Quarnel
{

class Component_RigidBody;

// A collision outline of an object (circle or axis-aligned rectangle) belonging to
// the object's body. A trigger reports overlaps but is never pushed apart.
class Component_Hitable : public Component
{
public:
    // Kinds chosen so that the sum of two kinds names the pair.
    static constexpr int Rectangle = 0;
    static constexpr int Circle = 1;

    // Takes the owner's body as the shape's body.
    explicit Component_Hitable(GameObject* owner);

    // Lists this shape with the physics manager.
    virtual void registerShape();

    // Whether the owning object is active.
    virtual bool isActive() const;

    // The body this shape belongs to.
    virtual std::shared_ptr<Component_RigidBody> getRigidBody() const;

    // The same body without sharing it, for the physics step's pair loop.
    Component_RigidBody* getBody() const { return rigidBody.get(); }

    // Top-left corner of the shape (of a circle's bounding box) in the world.
    virtual sf::Vector2f getWorldPosition() const = 0;

    // Whether the shape only reports overlaps.
    virtual bool isTrigger() const = 0;

    // Circle or Rectangle.
    virtual int getShapeKind() const = 0;

    // Makes the shape a trigger or solid again.
    virtual void setTrigger(bool trigger) = 0;

    // The owner's position when the shape was made (where a ball respawns).
    virtual sf::Vector2f getSpawnPosition() const = 0;

protected:
    std::shared_ptr<Component_RigidBody> rigidBody;
};

} // namespace Quarnel
