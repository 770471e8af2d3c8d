#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace Quarnel
{

// Where the map reader gets its pictures: the game loads textures into the asset
// manager, the map checker only decodes images (it has no window to make textures).
// Keys behave like the asset manager's: the first picture stored under a key stays.
// A picture that cannot be loaded is never stood in for: the map is refused.
class PictureSource
{
public:
    virtual ~PictureSource() = default;

    // Loads the file under the key unless the key already has a picture; true only
    // when this call stored it.
    virtual bool load(const std::string& key, const std::string& path) = 0;

    // Whether a picture is stored under the key.
    virtual bool has(const std::string& key) const = 0;

    // The size of the picture that drawing with the key uses (the default picture's
    // when the key has none).
    virtual sf::Vector2u getSize(const std::string& key) const = 0;

    // Makes one colour of the picture under the key see-through.
    virtual void makeTransparent(const std::string& key, sf::Color colour) = 0;

    // Why the last load of `path` failed, in the decoder's words; empty when it did not
    // fail or the source cannot tell.
    virtual std::string failure(const std::string& path) const
    {
        (void)path;
        return "";
    }

    // The key a map's picture file (resolved under the asset folder) is stored under,
    // with `variant` telling apart differently treated copies of one file. Map pictures
    // live apart from the game's own ("background", "arrow", ...): no tileset name or
    // file name in a map can replace one of those.
    static std::string mapKey(const std::string& resolvedPath, const std::string& variant = "")
    {
        return "map:" + resolvedPath + (variant.empty() ? "" : "#" + variant);
    }
};

} // namespace Quarnel
