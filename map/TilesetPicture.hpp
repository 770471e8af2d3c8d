#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

namespace Quarnel
{

// How a tileset's picture is cut into tiles for one map load.
struct TilesetPicture
{
    std::string key;  // asset key: the tileset's name
    std::string path; // the picture file as opened
    bool found = false;        // false when the default picture stands in for it
    bool newlyLoaded = false;  // whether this load stored the picture
    sf::Vector2u size;
    int columns = 0;
    int tileCount = 0; // tiles in the picture; unchecked when the picture is missing
};

} // namespace Quarnel
