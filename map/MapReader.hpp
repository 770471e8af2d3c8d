#pragma once

#include "map/MapBlueprint.hpp"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

namespace Quarnel
{

class PictureSource;

// Reads a map file and everything it names (tileset files, pictures) and checks it all,
// without building anything: the shared first half of loading a map, used by the game
// and by the map checker alike.
class MapReader
{
public:
    // Reads files under `assetDirectory` (ending in a slash) and pictures from `pictures`.
    MapReader(const std::string& assetDirectory, PictureSource& pictures);

    // Reads the map `mapName` (relative to the asset folder), its tiles placed with
    // `offset`. A map that cannot be opened or is broken throws MapError; one that
    // cannot be opened also writes the game's "could not open file" line to sf::err().
    MapBlueprint read(const std::string& mapName, sf::Vector2f offset);

    // Reads a whole file into a zero-terminated buffer; false when it cannot be read.
    static bool readFile(const std::string& path, std::vector<char>& text, std::string& fault);

private:
    void readExternalTileset(const std::string& mapFile, const std::string& mapFolder, TmxTileset& tileset,
                             TmxMap& map);
    TilesetPicture loadPicture(const std::string& mapFile, const std::string& mapFolder, const TmxTileset& tileset);
    TileLayerPlan planLayer(const std::string& mapFile, const MapBlueprint& blueprint, const TmxLayer& layer,
                            int previousRenderLayer, sf::Vector2f offset) const;

    std::string assetDirectory;
    PictureSource& pictures;
};

} // namespace Quarnel
