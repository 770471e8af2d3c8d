#include "engine/GameObjectManager.hpp"

namespace Quarnel
{

GameObjectManager& GameObjectManager::getInstance()
{
    static GameObjectManager instance;
    return instance;
}

bool GameObjectManager::createObject(const std::string& name)
{
    if (objects.count(name))
        return false;
    objects.emplace(name, std::make_shared<GameObject>());
    return true;
}

std::shared_ptr<GameObject> GameObjectManager::getObject(const std::string& name) const
{
    auto found = objects.find(name);
    return found == objects.end() ? nullptr : found->second;
}

void GameObjectManager::clear()
{
    // Move the map out first so that objects destroyed now can safely look the
    // registry up (it is already empty) while their components go.
    auto dropped = std::move(objects);
    objects.clear();
    dropped.clear();
}

} // namespace Quarnel
