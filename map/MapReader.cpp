#include "map/MapReader.hpp"

#include "gui/OutsideFile.hpp"
#include "map/AssetPath.hpp"
#include "map/MapError.hpp"
#include "map/NumberText.hpp"
#include "map/ParseTmxMap.hpp"
#include "map/ParseTsxTileset.hpp"
#include "map/PictureSource.hpp"

#include <SFML/System/Err.hpp>

#include <climits>

namespace Quarnel
{

namespace
{

// Far larger than any map or tileset file; a bigger file is not read into memory.
constexpr std::uint64_t maxFileSize = bgui::OutsideFile::Bounds::map;

sf::Color parseTransparent(const std::string& rrggbb)
{
    const unsigned long value = std::stoul(rrggbb, nullptr, 16);
    return sf::Color(static_cast<sf::Uint8>(value >> 16), static_cast<sf::Uint8>(value >> 8),
                     static_cast<sf::Uint8>(value));
}

// How many whole tiles of `tile` pixels fit along `length` pixels of a picture.
long long tilesAlong(unsigned length, int tile, int spacing, int margin)
{
    return (static_cast<long long>(length) - margin + spacing) / (static_cast<long long>(tile) + spacing);
}

std::string cellText(std::size_t cell, int width)
{
    return "column " + std::to_string(cell % static_cast<std::size_t>(width)) + ", row " +
           std::to_string(cell / static_cast<std::size_t>(width));
}

// Mirrors the texture rectangle and turns the sprite the way the editor's flip flags
// ask. The editor flips diagonally first, then horizontally and vertically; a diagonal
// flip is drawn as a quarter turn clockwise of a picture mirrored top to bottom.
void applyFlips(std::uint32_t flags, int tileWidth, int tileHeight, TilePlacement& placement)
{
    bool mirrorX = (flags & TmxLayer::FlippedHorizontally) != 0;
    bool mirrorY = (flags & TmxLayer::FlippedVertically) != 0;
    if (flags & TmxLayer::FlippedDiagonally)
    {
        const bool horizontal = mirrorX;
        mirrorX = mirrorY;
        mirrorY = !horizontal;
        placement.rotation = 90.f;
        placement.origin = sf::Vector2f(0.f, static_cast<float>(tileHeight));
    }
    sf::IntRect& rect = placement.textureRect;
    if (mirrorX)
    {
        rect.left += tileWidth;
        rect.width = -tileWidth;
    }
    if (mirrorY)
    {
        rect.top += tileHeight;
        rect.height = -tileHeight;
    }
}

int clampToInt(long long value)
{
    // Only a huge picture with tiny tiles can ask for such a far tile; keep room for mirroring.
    return value > INT_MAX / 2 || value < INT_MIN / 2 ? 0 : static_cast<int>(value);
}

} // namespace

MapReader::MapReader(const std::string& assetDirectory, PictureSource& pictures)
    : assetDirectory(assetDirectory), pictures(pictures)
{
}

bool MapReader::readFile(const std::string& path, std::vector<char>& text, std::string& fault)
{
    std::string bytes;
    if (!bgui::OutsideFile::read(path, maxFileSize, bytes, fault))
    {
        // The map's error names the file already.
        const std::string prefix = path + ": ";
        if (fault.compare(0, prefix.size(), prefix) == 0)
            fault.erase(0, prefix.size());
        return false;
    }
    // The XML parser reads up to a closing NUL.
    text.assign(bytes.begin(), bytes.end());
    text.push_back('\0');
    return true;
}

MapBlueprint MapReader::read(const std::string& mapName, sf::Vector2f offset)
{
    MapBlueprint blueprint;
    blueprint.file = assetDirectory + mapName;
    const std::string& file = blueprint.file;

    std::vector<char> text;
    std::string fault;
    if (!readFile(file, text, fault))
    {
        sf::err() << "loadMap: could not open file " << mapName << std::endl;
        throw MapError(file, 0, "the map file " + fault);
    }
    blueprint.map = parseTmxMap(text.data(), file);
    std::vector<char>().swap(text);
    TmxMap& map = *blueprint.map;

    const std::string mapFolder = AssetPath::folderOf(mapName);
    for (TmxTileset& tileset : map.tilesets)
        if (!tileset.source.empty())
            readExternalTileset(file, mapFolder, tileset, map);
    for (const TmxTileset& tileset : map.tilesets)
        blueprint.tilesets.push_back(loadPicture(file, mapFolder, tileset));

    int renderLayer = 0;
    for (const TmxLayer& layer : map.layers)
    {
        blueprint.layers.push_back(planLayer(file, blueprint, layer, renderLayer, offset));
        renderLayer = blueprint.layers.back().renderLayer;
    }

    for (const TmxObjectGroup& group : map.objectGroups)
        for (const TmxObject& object : group.objects)
        {
            if (object.name == mapName)
                throw MapError(file, object.line,
                               MapError::place("object", object.name) +
                                   ": has the map's own name, which the game keeps for the tile layers");
            blueprint.objects.push_back(
                MapObjectPlan{&object, MapObjectSettings::read(object, pictures, assetDirectory, file)});
        }
    return blueprint;
}

void MapReader::readExternalTileset(const std::string& mapFile, const std::string& mapFolder, TmxTileset& tileset,
                                    TmxMap& map)
{
    std::string resolved;
    std::string fault;
    const std::string place = "tileset file \"" + tileset.source + "\"";
    if (!AssetPath::resolve(mapFolder, tileset.source, resolved, fault))
        throw MapError(mapFile, tileset.line, place + " " + fault);
    std::vector<char> text;
    if (!readFile(assetDirectory + resolved, text, fault))
        throw MapError(mapFile, tileset.line, place + " " + fault);
    parseTsxTileset(text.data(), assetDirectory + resolved, tileset, map.notes);
    // The tileset file names its picture relative to its own folder.
    tileset.imageSource = AssetPath::folderOf(tileset.source) + tileset.imageSource;
}

TilesetPicture MapReader::loadPicture(const std::string& mapFile, const std::string& mapFolder,
                                      const TmxTileset& tileset)
{
    const std::string place = MapError::place("tileset", tileset.name);
    std::string resolved;
    std::string fault;
    if (!AssetPath::resolve(mapFolder, tileset.imageSource, resolved, fault))
        throw MapError(mapFile, tileset.line, place + ": image \"" + tileset.imageSource + "\" " + fault);

    TilesetPicture picture;
    // A see-through colour changes the picture, so each colour keeps its own copy.
    picture.key = PictureSource::mapKey(resolved, tileset.transparentColor);
    picture.path = assetDirectory + resolved;
    picture.newlyLoaded = pictures.load(picture.key, picture.path);
    if (picture.newlyLoaded && !tileset.transparentColor.empty())
        pictures.makeTransparent(picture.key, parseTransparent(tileset.transparentColor));
    picture.found = pictures.has(picture.key);
    if (!picture.found)
    {
        const std::string reason = pictures.failure(picture.path);
        throw MapError(mapFile, tileset.line,
                       place + ": image \"" + tileset.imageSource + "\" could not be loaded" +
                           (reason.empty() ? "" : " (" + reason + ")"));
    }
    picture.size = pictures.getSize(picture.key);

    // Tiles are cut at the tileset's own tile size, which may differ from the map's.
    const long long columns = tilesAlong(picture.size.x, tileset.tileWidth, tileset.spacing, tileset.margin);
    const long long rows = tilesAlong(picture.size.y, tileset.tileHeight, tileset.spacing, tileset.margin);
    if (columns < 1 || rows < 1)
    {
        const bool narrow = columns < 1;
        const std::string margin =
            tileset.margin > 0 ? " after its margin of " + std::to_string(tileset.margin) + " pixels" : "";
        throw MapError(mapFile, tileset.line,
                       place + ": image \"" + tileset.imageSource + "\" is " +
                           std::to_string(narrow ? picture.size.x : picture.size.y) + " pixels " +
                           (narrow ? "wide, too narrow for one " : "high, too low for one ") +
                           std::to_string(narrow ? tileset.tileWidth : tileset.tileHeight) + "-pixel tile" + margin);
    }
    picture.columns = static_cast<int>(columns);
    picture.tileCount = static_cast<int>(std::min<long long>(columns * rows, INT_MAX));
    return picture;
}

TileLayerPlan MapReader::planLayer(const std::string& mapFile, const MapBlueprint& blueprint, const TmxLayer& layer,
                                   int previousRenderLayer, sf::Vector2f offset) const
{
    const TmxMap& map = *blueprint.map;
    const std::string place = MapError::place("layer", layer.name);
    TileLayerPlan plan;

    // Without a "Layer" property a tile layer goes on the render layer of the tile
    // layer before it (0 for the first), so it draws above it, as in the editor.
    plan.renderLayer = previousRenderLayer;
    for (const TmxProperty& property : layer.properties)
    {
        if (property.name != "Layer")
            continue;
        const std::string prefix = place + ": property Layer=\"" + property.value + "\" ";
        int value = 0;
        const NumberFault fault = readLeadingInt(property.value, value);
        if (fault != NumberFault::None)
            throw MapError(mapFile, property.line, prefix + describeNumberFault(fault, true));
        if (value < 0)
            throw MapError(mapFile, property.line, prefix + "is below 0; render layers count from 0");
        if (value > MapObjectSettings::maxRenderLayer)
            throw MapError(mapFile, property.line,
                           prefix + "is above " + std::to_string(MapObjectSettings::maxRenderLayer) +
                               ", the highest render layer");
        plan.renderLayer = value;
        plan.renderLayerGiven = true;
    }
    plan.alpha = static_cast<sf::Uint8>(layer.opacity * 255.f);

    for (std::size_t cell = 0; cell < layer.tiles.size(); ++cell)
    {
        const std::uint32_t number = static_cast<std::uint32_t>(layer.tiles[cell]);
        const std::uint32_t tile = number & ~TmxLayer::FlagBits;
        if (tile == 0)
            continue;

        // The last tileset starting at or below the tile, walking the list in order.
        std::size_t chosen = map.tilesets.size();
        for (std::size_t i = 0; i < map.tilesets.size(); ++i)
        {
            if (static_cast<std::uint32_t>(map.tilesets[i].firstGid) > tile)
                break;
            chosen = i;
        }
        if (chosen == map.tilesets.size())
            throw MapError(mapFile, layer.line,
                           place + ": tile number " + std::to_string(tile) + " at " + cellText(cell, layer.width) +
                               " is in no tileset");
        const TmxTileset& tileset = map.tilesets[chosen];
        const TilesetPicture& picture = blueprint.tilesets[chosen];
        const long long k = static_cast<long long>(tile) - tileset.firstGid;
        if (k >= picture.tileCount)
            throw MapError(mapFile, layer.line,
                           place + ": tile number " + std::to_string(tile) + " at " + cellText(cell, layer.width) +
                               " is past the last tile of " + MapError::place("tileset", tileset.name) + " (tiles " +
                               std::to_string(tileset.firstGid) + " to " +
                               std::to_string(static_cast<long long>(tileset.firstGid) + picture.tileCount - 1) + ")");

        // Tiles keep the tileset's size; as in the editor, each one stands on its cell's
        // bottom-left corner, so taller tiles reach up into the row above.
        const int tw = tileset.tileWidth;
        const int th = tileset.tileHeight;
        TilePlacement placement;
        placement.cell = cell;
        placement.tileset = chosen;
        placement.textureRect = sf::IntRect(
            clampToInt(tileset.margin + (static_cast<long long>(tw) + tileset.spacing) * (k % picture.columns)),
            clampToInt(tileset.margin + (static_cast<long long>(th) + tileset.spacing) * (k / picture.columns)), tw,
            th);
        applyFlips(number & TmxLayer::FlagBits, tw, th, placement);
        // A diagonal flip turns the tile a quarter, so it stands as high as it was wide.
        const long long drawnHeight = (number & TmxLayer::FlippedDiagonally) ? tw : th;
        const std::size_t width = static_cast<std::size_t>(layer.width);
        const long long column = static_cast<long long>(cell % width);
        const long long row = static_cast<long long>(cell / width);
        placement.position =
            sf::Vector2f(static_cast<float>(map.tileWidth * column) + offset.x,
                         static_cast<float>(map.tileHeight * (row + 1) - drawnHeight) + offset.y);
        plan.tiles.push_back(placement);
    }
    return plan;
}

} // namespace Quarnel
