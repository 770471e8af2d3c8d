#pragma once

#include "map/TmxLayer.hpp"
#include "map/TmxNote.hpp"
#include "map/TmxObjectGroup.hpp"
#include "map/TmxProperty.hpp"
#include "map/TmxTileset.hpp"

#include <string>
#include <vector>

namespace Quarnel
{

// What the game takes from a map file: tile size, tilesets, tile layers and object
// groups, each list in file order. It refers to nothing of the text it came from.
struct TmxMap
{
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;
    std::string orientation; // as written; the game draws every map orthogonally
    std::vector<TmxProperty> properties; // the map's own, such as a course's "name" and "author"
    std::vector<TmxNote> notes; // parts of the file the game leaves unused
};

} // namespace Quarnel
