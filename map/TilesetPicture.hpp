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
    bool found = false;        // whether the picture loaded (a map is refused without it)
    bool newlyLoaded = false;  // whether this load stored the picture
    sf::Vector2u size;
    int columns = 0;
    int tileCount = 0; // whole tiles of the tileset's own size in the picture
};

} // namespace Quarnel
