#include "engine/AssetManager.hpp"

#include "engine/PicturesAhead.hpp"
#include "gui/OutsideFile.hpp"
#include "gui/PictureHeader.hpp"

#include <SFML/System/Err.hpp>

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

// Reads an outside file's bytes for SFML to decode from memory; a refused file is named on
// the error stream with the rule it broke, as SFML names a file it cannot decode.
bool readOutside(const std::string& path, std::uint64_t bound, std::string& bytes)
{
    std::string fault;
    if (bgui::OutsideFile::read(path, bound, bytes, fault) && !bytes.empty())
        return true;
    sf::err() << (fault.empty() ? path + ": is empty" : fault) << std::endl;
    return false;
}

bool loadPicture(sf::Texture& texture, const std::string& path)
{
    sf::Image image;
    std::string fault;
    if (!bgui::PictureHeader::load(path, image, fault))
    {
        if (!fault.empty())
            sf::err() << fault << std::endl;
        return false;
    }
    return texture.loadFromImage(image);
}

bool loadSound(sf::SoundBuffer& sound, const std::string& path)
{
    std::string bytes;
    if (!readOutside(path, bgui::OutsideFile::Bounds::sound, bytes))
        return false;
    if (sound.loadFromMemory(bytes.data(), bytes.size()))
        return true;
    sf::err() << path << ": is no sound the game can read" << std::endl;
    return false;
}

// A font reads its file's bytes as it draws letters, so they live as long as the font.
bool loadFontFile(sf::Font& font, std::string& bytes, const std::string& path)
{
    if (!readOutside(path, bgui::OutsideFile::Bounds::font, bytes))
        return false;
    if (font.loadFromMemory(bytes.data(), bytes.size()))
        return true;
    sf::err() << path << ": is no font the game can read" << std::endl;
    return false;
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
    loadPicture(defaultTexture, "../assets/default.png");
    loadFontFile(defaultFont, defaultFontBytes, "../fonts/arial.ttf");
    loadSound(defaultSoundBuffer, "../assets/sounds/default.ogg");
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
        return loadPicture(texture, path);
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
    std::string& bytes = fontBytes[key];
    if (loadInto(fonts, key, [&](sf::Font& font) { return loadFontFile(font, bytes, path); }))
        return true;
    // A key already loaded keeps its font's bytes.
    if (fonts.count(key) == 0)
        fontBytes.erase(key);
    return false;
}

sf::Font& AssetManager::getFont(const std::string& key)
{
    return lookUp(fonts, key, defaultFont);
}

bool AssetManager::loadSoundBuffer(const std::string& key, const std::string& path)
{
    return loadInto(soundBuffers, key, [&path](sf::SoundBuffer& sound) { return loadSound(sound, path); });
}

sf::SoundBuffer& AssetManager::getSoundBuffer(const std::string& key)
{
    return lookUp(soundBuffers, key, defaultSoundBuffer);
}

} // namespace Quarnel
