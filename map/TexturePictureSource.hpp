#pragma once

#include "map/PictureSource.hpp"

#include <map>

namespace Quarnel
{

// The game's pictures: textures in the asset manager, loaded once per key.
class TexturePictureSource : public PictureSource
{
public:
    bool load(const std::string& key, const std::string& path) override;
    bool has(const std::string& key) const override;
    sf::Vector2u getSize(const std::string& key) const override;
    void makeTransparent(const std::string& key, sf::Color colour) override;
    std::string failure(const std::string& path) const override;

private:
    std::map<std::string, std::string> failures; // path -> decoder's reason
};

} // namespace Quarnel
