#pragma once

namespace Quarnel
{

class GameObject;

// A piece of behaviour attached to a game object: drawing, a body, a shape, control.
class Component
{
public:
    // Ties the component to the object that owns it; the owner never changes.
    explicit Component(GameObject* owner) : gameObject(owner) {}

    virtual ~Component() = default;

    // One-time set-up hook run by whoever creates the component, before adding it.
    virtual void init() {}

    // Per-frame behaviour; the playing screen calls it for the objects it updates.
    virtual void update(float /*deltaTime*/) {}

    // The object this component belongs to.
    GameObject* getGameObject() const { return gameObject; }

protected:
    GameObject* gameObject;
};

} // namespace Quarnel
