#include "map/TexturePictureSource.hpp"

#include "engine/AssetManager.hpp"

#include <SFML/Graphics/Image.hpp>

namespace Quarnel
{

bool TexturePictureSource::load(const std::string& key, const std::string& path)
{
    return AssetManager::getInstance().loadTexture(key, path);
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
    if (!assets.hasTexture(key))
        return;
    sf::Texture& texture = assets.getTexture(key);
    sf::Image image = texture.copyToImage();
    image.createMaskFromColor(colour);
    texture.update(image);
}

} // namespace Quarnel
