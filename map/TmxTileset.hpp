#pragma once

#include <string>

namespace Quarnel
{

// One tileset: a picture cut into tiles, numbered from firstGid on. A tileset kept in
// its own file names it in `source`; the map loader reads that file and fills in the rest.
struct TmxTileset
{
    int firstGid = 0;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    std::string imageSource; // picture path relative to the map's folder
    std::string source;      // external tileset file relative to the map's folder, or empty
    int spacing = 0;         // pixels between neighbouring tiles in the picture
    int margin = 0;          // pixels around the tiles at the picture's edge
    std::string transparentColor; // "rrggbb" of the picture's see-through colour, or empty
    int line = 0;
};

} // namespace Quarnel
