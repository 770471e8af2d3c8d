#pragma once

#include "map/MapObjectPlan.hpp"
#include "map/TileLayerPlan.hpp"
#include "map/TilesetPicture.hpp"
#include "map/TmxMap.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Quarnel
{

// Everything a map load will build, read and checked before anything is built: the
// game builds from it only once the whole map has passed, so a refused map leaves
// nothing behind. The map checker reports from it.
struct MapBlueprint
{
    std::string file; // the map file as opened
    std::unique_ptr<TmxMap> map;
    std::vector<TilesetPicture> tilesets; // one per tileset of the map
    std::vector<TileLayerPlan> layers;    // one per tile layer of the map
    std::vector<MapObjectPlan> objects;   // every object of every group, in build order
};

} // namespace Quarnel
