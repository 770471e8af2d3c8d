#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <string>

namespace Quarnel
{

// Loads every texture, font and sound buffer once under a short key and shares it by
// reference for the whole run. A key that was never loaded gives a built-in default,
// so a missing file shows as the default picture, font or sound.
class AssetManager
{
public:
    // The one asset store of the program, created on first use (loads the defaults).
    static AssetManager& getInstance();

    // Loads a picture under a key; false when the key is taken (the file is then not
    // read at all: the first successful load under a key wins for the whole run) or the
    // file fails.
    bool loadTexture(const std::string& key, const std::string& path);

    // The texture under the key, or the default texture.
    sf::Texture& getTexture(const std::string& key);

    // Whether a texture is stored under the key.
    bool hasTexture(const std::string& key) const;

    // Lets go of every texture whose key starts with `prefix` (a course's pictures once
    // its match is left), so they no longer hold memory; nothing may still draw with them.
    void releaseTextures(const std::string& prefix);

    // Loads a font under a key, as loadTexture does.
    bool loadFont(const std::string& key, const std::string& path);

    // The font under the key, or the default font.
    sf::Font& getFont(const std::string& key);

    // Loads a sound buffer under a key, as loadTexture does.
    bool loadSoundBuffer(const std::string& key, const std::string& path);

    // The sound buffer under the key, or the default sound.
    sf::SoundBuffer& getSoundBuffer(const std::string& key);

private:
    AssetManager();

    sf::Texture defaultTexture;
    sf::Font defaultFont;
    sf::SoundBuffer defaultSoundBuffer;
    std::map<std::string, sf::Texture> textures;
    std::map<std::string, sf::Font> fonts;
    std::string defaultFontBytes;
    std::map<std::string, std::string> fontBytes; // what each font reads its letters from
    std::map<std::string, sf::SoundBuffer> soundBuffers;
};

} // namespace Quarnel
