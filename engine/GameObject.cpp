/*
 * Moves objects and keeps their body and tags. Tag names go through the registry both when stored
 * and when looked up, so the two sides compare the same form.
 */
#include "engine/GameObject.hpp"

#include "engine/TagManager.hpp"

namespace Quarnel
{

GameObject::GameObject(GameObject&& other) noexcept
    : sf::Transformable(other),
      components(std::move(other.components)),
      rigidBody(std::move(other.rigidBody)),
      active(other.active),
      tags(std::move(other.tags))
{
    other.components.clear();
    // A moved-from set has unspecified contents, so it is emptied explicitly; the transform and
    // active flag are copied and stay in the source.
    other.tags.clear();
}

GameObject& GameObject::operator=(GameObject&& other) noexcept
{
    // Without this check a self-move would clear its own components and tags.
    if (this != &other)
    {
        sf::Transformable::operator=(other);
        components = std::move(other.components);
        rigidBody = std::move(other.rigidBody);
        active = other.active;
        tags = std::move(other.tags);
        other.components.clear();
        other.tags.clear();
    }
    return *this;
}

void GameObject::addComponent(std::shared_ptr<Component> component)
{
    components.push_back(std::move(component));
}

std::shared_ptr<Component_RigidBody> GameObject::getRigidBody() const
{
    // Empty once the last owner of the body is gone.
    return rigidBody.lock();
}

void GameObject::setRigidBody(const std::shared_ptr<Component_RigidBody>& body)
{
    rigidBody = body;
}

void GameObject::addTag(const std::string& name)
{
    tags.insert(TagManager::getInstance().getTag(name));
}

bool GameObject::hasTag(const std::string& name) const
{
    return tags.count(TagManager::getInstance().getTag(name)) > 0;
}

} // namespace Quarnel
