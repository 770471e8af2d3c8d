/*
 * Loads pictures as textures into the shared AssetManager and keeps the reason for each refusal
 * under the picture's path. A load passes three gates in order: the file's first bytes, the
 * decoder, and the size of the finished texture. The textures belong to the manager, so two
 * sources see the same keys, while the failure texts belong to one source.
 */
#include "map/TexturePictureSource.hpp"

#include "engine/AssetManager.hpp"
#include "map/DecoderMessage.hpp"
#include "gui/PictureHeader.hpp"

#include <SFML/Graphics/Image.hpp>

namespace Quarnel
{

bool TexturePictureSource::load(const std::string& key, const std::string& path)
{
    AssetManager& assets = AssetManager::getInstance();
    // A key already in use also gives false, but records no failure, so false alone does not mean
    // the picture is missing.
    if (assets.hasTexture(key))
        return false;
    // A picture the game cannot read, or too large for it, is refused by its first bytes,
    // never decoded.
    const std::string fault = bgui::PictureHeader::fileFault(path);
    if (!fault.empty())
    {
        failures[path] = fault;
        return false;
    }
    bool loaded = false;
    const std::string reason = catchDecoderMessage([&] { loaded = assets.loadTexture(key, path); });
    if (!loaded)
    {
        failures[path] = reason;
        return false;
    }
    // A kind of picture whose header is not read is measured once loaded.
    const std::string loadedTooLarge = bgui::PictureHeader::sizeFault(assets.getTexture(key).getSize());
    if (!loadedTooLarge.empty())
    {
        // The texture is already stored under the key here; left there, has() would report a
        // refused picture as present.
        assets.releaseTextures(key);
        failures[path] = loadedTooLarge;
        return false;
    }
    return true;
}

bool TexturePictureSource::has(const std::string& key) const
{
    return AssetManager::getInstance().hasTexture(key);
}

sf::Vector2u TexturePictureSource::getSize(const std::string& key) const
{
    return AssetManager::getInstance().getTexture(key).getSize();
}

void TexturePictureSource::makeTransparent(const std::string& key, sf::Color colour)
{
    AssetManager& assets = AssetManager::getInstance();
    // Without this check a key with no picture would reach the manager's default picture and mask
    // that instead.
    if (!assets.hasTexture(key))
        return;
    sf::Texture& texture = assets.getTexture(key);
    sf::Image image = texture.copyToImage();
    image.createMaskFromColor(colour);
    texture.update(image);
}

std::string TexturePictureSource::failure(const std::string& path) const
{
    const auto found = failures.find(path);
    return found == failures.end() ? std::string() : found->second;
}

} // namespace Quarnel
