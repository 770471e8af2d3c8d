#pragma once

#include "engine/GameObject.hpp"

#include <map>
#include <memory>
#include <string>

namespace Quarnel
{

// Owns the playing field's objects by unique name.
class GameObjectManager
{
public:
    // The one registry of the program, created on first use.
    static GameObjectManager& getInstance();

    // Creates an empty object under a free name; false (and no change) when taken.
    bool createObject(const std::string& name);

    // The object under the name, or empty.
    std::shared_ptr<GameObject> getObject(const std::string& name) const;

    // Drops every object; objects nobody else holds go with their components.
    void clear();

    // Number of registered objects.
    std::size_t size() const { return objects.size(); }

private:
    GameObjectManager() = default;

    std::map<std::string, std::shared_ptr<GameObject>> objects;
};

} // namespace Quarnel
