/*
 * Keeps a list of upper-case tags without duplicates, so "Player" and "PLAYER" are one tag.
 */
#include "engine/TagManager.hpp"

#include "engine/ToUpper.hpp"

#include <algorithm>

namespace Quarnel
{

TagManager& TagManager::getInstance()
{
    static TagManager instance;
    return instance;
}

bool TagManager::registerTag(const std::string& name)
{
    const std::string tag = toUpper(name);
    if (std::find(tags.begin(), tags.end(), tag) != tags.end())
        return false;
    tags.push_back(tag);
    return true;
}

std::string TagManager::getTag(const std::string& name) const
{
    const std::string tag = toUpper(name);
    // An unknown name gives an empty string, which callers can test instead of catching an error.
    return std::find(tags.begin(), tags.end(), tag) != tags.end() ? tag : std::string();
}

} // namespace Quarnel
