#pragma once

#include "map/MapObjectSettings.hpp"
#include "map/TmxObject.hpp"

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string>

namespace Quarnel
{

struct MapBlueprint;

// Builds the playing field from a map file: the tile layers as drawables of a game
// object named after the map, and every map object as game objects with bodies,
// pictures and collision shapes. Broken maps are refused with MapError before anything
// is built.
class MapLoader
{
public:
    // Whether the built field is drawn: a drawn one loads its pictures as textures and
    // lists its tiles and pictures for drawing; an undrawn one (a match stepped without a
    // display) only decodes the pictures to check them and builds bodies and shapes.
    enum class Drawing
    {
        Drawn,
        Undrawn
    };

    // Maps, textures and tileset pictures are read from under `assetDirectory`.
    explicit MapLoader(std::string assetDirectory = "../assets/", Drawing drawing = Drawing::Drawn);

    // Reads, checks and builds the map `mapName` (relative to the asset folder), every
    // tile and object moved by `offset`. `approve`, when given, sees the read map before
    // anything is built and throws MapError to refuse it (the caller's own rules, such as
    // what a course needs). Throws MapError for a map it cannot use (also one it cannot
    // open, after writing "loadMap: could not open file <mapName>" to sf::err()); it then
    // has registered no object, drawable or shape.
    void loadMap(const std::string& mapName, sf::Vector2f offset,
                 const std::function<void(const MapBlueprint&)>& approve = {});

    // Builds one map object: joins or creates the game object of its name, with body,
    // picture and shape as its properties ask. Throws MapError, having built nothing,
    // when a property cannot be used.
    void createMapObject(const TmxObject& object, sf::Vector2f offset);

private:
    void buildLayers(const std::string& mapName, const MapBlueprint& blueprint) const;
    void buildObject(const TmxObject& object, const MapObjectSettings& settings, sf::Vector2f offset) const;

    std::string assetDirectory;
    Drawing drawing;
};

} // namespace Quarnel
