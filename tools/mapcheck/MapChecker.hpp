#pragma once

#include "tools/mapcheck/MapCheckReport.hpp"

#include <string>

namespace Quarnel
{
struct MapBlueprint;
} // namespace Quarnel

namespace Birdivane
{

// Reads a map exactly as the game does (without a window: pictures are decoded, not
// made into textures) and says whether the game can play it.
class MapChecker
{
public:
    // Checks maps under `assetDirectory` (ending in a slash), the folder the game would
    // read the map's pictures from.
    explicit MapChecker(std::string assetDirectory);

    // Checks the map `mapName` (relative to the asset folder).
    MapCheckReport check(const std::string& mapName) const;

private:
    void summarise(const Quarnel::MapBlueprint& blueprint, MapCheckReport& report) const;
    void checkProperties(const Quarnel::MapBlueprint& blueprint, MapCheckReport& report) const;
    void checkGameNeeds(const Quarnel::MapBlueprint& blueprint, MapCheckReport& report) const;

    std::string assetDirectory;
};

} // namespace Birdivane
