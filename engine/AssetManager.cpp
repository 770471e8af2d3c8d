#include "engine/AssetManager.hpp"

#include "engine/PicturesAhead.hpp"

namespace Quarnel
{

namespace
{

// Stores only under a free key: map nodes never move, so references handed out earlier
// stay valid. A taken key is not read again: screens load their assets on every entry,
// and decoding pictures and music each time made every screen change slow. The file is
// read straight into the stored asset: copying a texture into the store would make and
// fill a second one.
template <class Asset, class Load>
bool loadInto(std::map<std::string, Asset>& store, const std::string& key, Load load)
{
    const auto [slot, isNew] = store.try_emplace(key);
    if (!isNew)
        return false;
    if (load(slot->second))
        return true;
    store.erase(slot);
    return false;
}

template <class Asset>
bool loadInto(std::map<std::string, Asset>& store, const std::string& key, const std::string& path)
{
    return loadInto(store, key, [&path](Asset& asset) { return asset.loadFromFile(path); });
}

template <class Asset>
Asset& lookUp(std::map<std::string, Asset>& store, const std::string& key, Asset& fallback)
{
    auto found = store.find(key);
    return found == store.end() ? fallback : found->second;
}

} // namespace

AssetManager& AssetManager::getInstance()
{
    static AssetManager instance;
    return instance;
}

AssetManager::AssetManager()
{
    // A failed default stays an empty asset; lookups still never fail.
    defaultTexture.loadFromFile("../assets/default.png");
    defaultFont.loadFromFile("../fonts/arial.ttf");
    defaultSoundBuffer.loadFromFile("../assets/sounds/default.ogg");
}

bool AssetManager::loadTexture(const std::string& key, const std::string& path)
{
    return loadInto(textures, key, [&path](sf::Texture& texture) {
        // A picture decoded ahead (at start-up, while the window opened) is not read again.
        std::unique_ptr<sf::Image> image;
        switch (PicturesAhead::getInstance().take(path, image))
        {
        case PicturesAhead::Outcome::Decoded:
            return texture.loadFromImage(*image);
        case PicturesAhead::Outcome::Failed:
            return false;
        case PicturesAhead::Outcome::NotAhead:
            break;
        }
        return texture.loadFromFile(path);
    });
}

sf::Texture& AssetManager::getTexture(const std::string& key)
{
    return lookUp(textures, key, defaultTexture);
}

void AssetManager::releaseTextures(const std::string& prefix)
{
    for (auto at = textures.lower_bound(prefix); at != textures.end() && at->first.compare(0, prefix.size(), prefix) == 0;)
        at = textures.erase(at);
}

bool AssetManager::hasTexture(const std::string& key) const
{
    return textures.count(key) > 0;
}

bool AssetManager::loadFont(const std::string& key, const std::string& path)
{
    return loadInto(fonts, key, path);
}

sf::Font& AssetManager::getFont(const std::string& key)
{
    return lookUp(fonts, key, defaultFont);
}

bool AssetManager::loadSoundBuffer(const std::string& key, const std::string& path)
{
    return loadInto(soundBuffers, key, path);
}

sf::SoundBuffer& AssetManager::getSoundBuffer(const std::string& key)
{
    return lookUp(soundBuffers, key, defaultSoundBuffer);
}

} // namespace Quarnel
