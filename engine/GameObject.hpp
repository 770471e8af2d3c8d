#pragma once

#include "engine/Component.hpp"

#include <SFML/Graphics/Transformable.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quarnel
{

class Component_RigidBody;

// Anything on the field or on a screen: a transform carrying an ordered list of
// components, an active flag and upper-case tags. Components point back at their
// object, so an object must not move once it has components.
class GameObject : public sf::Transformable
{
public:
    GameObject() = default;
    GameObject(GameObject&& other) noexcept;
    GameObject& operator=(GameObject&& other) noexcept;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Appends a component; the object owns it from now on.
    void addComponent(std::shared_ptr<Component> component);

    // The first component whose type is T or derived from it, or empty.
    template <class T>
    std::shared_ptr<T> getComponent() const
    {
        for (const auto& component : components)
            if (auto typed = std::dynamic_pointer_cast<T>(component))
                return typed;
        return nullptr;
    }

    // Every component in the order they were added.
    const std::vector<std::shared_ptr<Component>>& getComponents() const { return components; }

    // The object's physics body, or empty when it has none (or it is gone).
    std::shared_ptr<Component_RigidBody> getRigidBody() const;

    // Remembers the object's body without owning it (the component list owns it).
    void setRigidBody(const std::shared_ptr<Component_RigidBody>& body);

    // Adds a tag in its registered upper-case form ("" when not registered).
    void addTag(const std::string& name);

    // Whether the object carries the tag, matched the same way addTag stores it.
    bool hasTag(const std::string& name) const;

    // A copy of the object's tags.
    std::set<std::string> getTags() const { return tags; }

    // Inactive objects are neither updated, drawn nor simulated.
    bool isActive() const { return active; }

    // Switches the object on or off.
    void setActive(bool isActive) { active = isActive; }

private:
    std::vector<std::shared_ptr<Component>> components;
    std::weak_ptr<Component_RigidBody> rigidBody;
    bool active = true;
    std::set<std::string> tags;
};

} // namespace Quarnel
