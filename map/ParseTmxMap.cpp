/*
 * Turns the text of a map file into a TmxMap. The root's attributes are checked first, then its
 * child elements are read in document order, each filling one struct that is moved onto the map's
 * lists once complete. What the game cannot load goes to xml.fail, which ends the parse; what it
 * merely ignores is added to map.notes and reading goes on. The order of the lists matters later:
 * MapReader searches tilesets in list order, and a tile layer can take its render layer from the
 * one before.
 */
#include "map/ParseTmxMap.hpp"

#include "map/MapError.hpp"
#include "map/NumberText.hpp"
#include "map/TileDataDecoder.hpp"
#include "map/TmxXml.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Quarnel
{

namespace
{

// More cells than any playing field needs, over all tile layers together: every tile
// becomes a sprite, so a map beyond this would not fit in memory and is refused before
// anything is made for it.
constexpr long long maxMapCells = 1024L * 1024;

using Node = TmxXml::Node;

// Compares the characters; == on the two pointers would compare addresses.
bool named(const Node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

void readTilesetReference(const TmxXml& xml, const Node& node, TmxMap& map)
{
    TmxTileset tileset;
    const std::string place = MapError::place("tileset", TmxXml::optionalText(node, "name"));
    tileset.firstGid = xml.wholeNumber(node, "firstgid", place);
    if (tileset.firstGid < 1)
        xml.fail(node, place + ": firstgid must be 1 or more");
    tileset.line = xml.lineOf(node);
    // The first tile number belongs to the map, so it is read above in either case. With a source
    // the rest stays unread here, and MapReader::readExternalTileset fills it in from that file;
    // without one the tileset's data is in this node.
    if (const char* source = TmxXml::find(node, "source"))
        tileset.source = source;
    else
        xml.readTileset(node, tileset, map.notes);
    map.tilesets.push_back(std::move(tileset));
}

// Fills layer.tiles with exactly width x height numbers in one of three formats, or fails. The
// size must have been checked by readLayer already, since a negative side would become a huge
// count.
void readTiles(const TmxXml& xml, const Node& data, TmxLayer& layer, const std::string& place)
{
    const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    const std::string encoding = TmxXml::optionalText(data, "encoding");
    const char* compression = TmxXml::find(data, "compression");
    const std::string sizeText = place + " (" + std::to_string(layer.width) + " x " + std::to_string(layer.height) + ")";
    std::string fault;

    // Tested before the encoding, because a chunked element names one too and its own text would
    // then be decoded as if it were the whole layer.
    if (data.first_node("chunk"))
        xml.fail(data, place + ": tile data in chunks (an infinite map) is not supported");

    if (encoding == "base64")
    {
        const std::string packing = compression ? compression : "";
        if (!packing.empty() && packing != "zlib" && packing != "gzip")
            xml.fail(data, place + ": unknown tile compression \"" + packing + "\" (zlib, gzip or none)");
        if (!TileDataDecoder::decodeBase64(data.value(), data.value_size(), packing, count, layer.tiles, fault))
            xml.fail(data, sizeText + ": " + fault);
        return;
    }
    if (!encoding.empty() && encoding != "csv")
        xml.fail(data, place + ": unknown tile encoding \"" + encoding + "\" (csv or base64)");
    // Only CSV or unencoded data gets here. The attribute's mere presence is refused, even when
    // empty, whereas the base64 branch takes an empty value as no compression.
    if (compression)
        xml.fail(data, place + ": compression=\"" + std::string(compression) + "\" needs base64 encoding");

    // Without an encoding the child elements decide the format: if there are no tile elements, the
    // text is read as CSV below.
    if (encoding.empty() && data.first_node("tile"))
    {
        // One element per tile, the editor's oldest format.
        std::size_t found = 0;
        layer.tiles.clear();
        // Counting goes on past the expected number but storing stops, so the message can give the
        // true count without the list outgrowing the layer: a 2 x 2 layer with 5 elements stores 4
        // and reports 5. A number with its top bit set turns negative as an int;
        // MapReader::planLayer casts it back to unsigned before splitting off the flip bits.
        for (const Node* tile = data.first_node("tile"); tile; tile = tile->next_sibling("tile"), ++found)
            if (found < count)
                layer.tiles.push_back(static_cast<int>(xml.optionalTileNumber(*tile, "gid", place)));
        if (found != count)
            xml.fail(data, sizeText + ": " + TileDataDecoder::countFault(found, count));
        return;
    }
    if (!TileDataDecoder::decodeCsv(data.value(), data.value_size(), count, layer.tiles, fault))
        xml.fail(data, sizeText + ": " + fault);
}

void readLayer(const TmxXml& xml, const Node& node, TmxMap& map)
{
    TmxLayer layer;
    std::string place = MapError::place("layer", TmxXml::optionalText(node, "name"));
    layer.name = xml.text(node, "name", place);
    layer.width = xml.wholeNumber(node, "width", place);
    layer.height = xml.wholeNumber(node, "height", place);
    layer.line = xml.lineOf(node);
    // Has to come before the sum below, where a negative size would lower the total. A size of 0
    // passes and gives a layer without cells.
    if (layer.width < 0 || layer.height < 0)
        xml.fail(node, place + ": negative size " + std::to_string(layer.width) + " x " + std::to_string(layer.height));
    // Widened before multiplying, as two large int sides would overflow. Earlier layers count too:
    // after one layer of 1024 x 1024, which just fits, a further 1 x 1 layer makes 1048577 and is
    // refused. This happens before any tile is decoded.
    long long cells = static_cast<long long>(layer.width) * layer.height;
    for (const TmxLayer& before : map.layers)
        cells += static_cast<long long>(before.width) * before.height;
    if (cells > maxMapCells)
        xml.fail(node, place + ": size " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                           " is too large (at most " + std::to_string(maxMapCells) + " tiles in all layers)");
    layer.opacity = xml.optionalDecimal(node, "opacity", 1.f, place);
    // Written as a negated range so that a NaN would fail as well. MapReader::planLayer multiplies
    // the value by 255 and casts it to 8 bits, so it must stay within 0 to 1; 0.5 gives 127.
    if (!(layer.opacity >= 0.f && layer.opacity <= 1.f))
        xml.fail(node, place + ": opacity " + TmxXml::optionalText(node, "opacity") + " is not between 0 and 1");

    const Node* data = node.first_node("data");
    // The dereference below relies on fail not returning.
    if (!data)
        xml.fail(node, place + ": no <data> element");
    readTiles(xml, *data, layer, place);
    xml.readProperties(node, layer.properties);

    // A missing attribute takes the default given here, so only a layer switched off in the map
    // gets the note.
    if (TmxXml::looseNumber(node, "visible", 1.f) == 0.f)
        xml.note(map.notes, node, place + " is hidden in the editor, but the game draws it");
    if (TmxXml::looseNumber(node, "offsetx", 0.f) != 0.f || TmxXml::looseNumber(node, "offsety", 0.f) != 0.f)
        xml.note(map.notes, node, place + ": its offset is not used; tiles are drawn in their cells");
    if (TmxXml::find(node, "tintcolor"))
        xml.note(map.notes, node, place + ": its tint colour is not used");
    // Added last, so the cell total above never counts the layer being read twice.
    map.layers.push_back(std::move(layer));
}

// Needs the object's properties to be read already, because it looks for a Radius among them.
// Apart from the template case it only adds notes.
void noteObjectExtras(const TmxXml& xml, const Node& node, const TmxObject& object, std::vector<TmxNote>& notes)
{
    const std::string place = MapError::place("object", object.name);
    // With a Radius the shape is a circle anyway; otherwise the ellipse becomes a box.
    const bool circle = std::any_of(object.properties.begin(), object.properties.end(),
                                    [](const TmxProperty& property) { return property.name == "Radius"; });
    if (node.first_node("ellipse") && !circle)
        xml.note(notes, node, place + " is an ellipse; the game uses its bounding rectangle (or give it a Radius)");
    if (node.first_node("polygon") || node.first_node("polyline"))
        xml.note(notes, node, place + ": its outline points are not used, only x, y, width and height");
    if (node.first_node("text"))
        xml.note(notes, node, place + ": its text is not drawn");
    if (object.gid != 0)
        xml.note(notes, node, place + " is a tile object; the game does not draw its tile (use Texture and Layer)");
    // An object made from a template may leave out attributes that the template holds. Reading on
    // would quietly use defaults instead, such as a width of 0.
    if (const char* file = TmxXml::find(node, "template"))
        xml.fail(node, place + ": takes its values from template \"" + std::string(file) +
                           "\", which the game does not read (detach the template in the editor)");
    if (TmxXml::looseNumber(node, "rotation", 0.f) != 0.f)
        xml.note(notes, node, place + ": its rotation is not used");
    if (TmxXml::looseNumber(node, "visible", 1.f) == 0.f)
        xml.note(notes, node, place + " is hidden in the editor, but the game builds it");
}

void readObjectGroup(const TmxXml& xml, const Node& node, TmxMap& map)
{
    TmxObjectGroup group;
    const std::string place = MapError::place("object group", TmxXml::optionalText(node, "name"));
    group.name = xml.text(node, "name", place);
    // Kept for map makers only (the game builds hidden groups too): read leniently, never refused.
    group.visible = static_cast<int>(TmxXml::looseNumber(node, "visible", 1.f)) != 0;
    group.line = xml.lineOf(node);
    if (!group.visible)
        xml.note(map.notes, node, place + " is hidden in the editor, but the game builds its objects");
    // An empty properties element gets no note, since nothing in it is being ignored.
    if (const Node* properties = node.first_node("properties"))
        if (properties->first_node("property"))
            xml.note(map.notes, *properties, place + ": properties of object groups are not used");

    for (const Node* element = node.first_node("object"); element; element = element->next_sibling("object"))
    {
        TmxObject object;
        object.name = TmxXml::optionalText(*element, "name");
        const std::string objectPlace = MapError::place("object", object.name);
        // Kept, not used: a gid that is not a tile number reads as none.
        std::uint32_t gid = 0;
        if (const char* text = TmxXml::find(*element, "gid"))
            object.gid = readUnsigned32(text, text + std::strlen(text), gid) ? static_cast<int>(gid) : 0;
        object.type = TmxXml::optionalText(*element, "type");
        // The position is required, but a missing width or height becomes 0. Such an object, a
        // point for example, still loads; MapObjectSettings::wantsShape then gives it no collision
        // shape.
        object.x = xml.wholeNumber(*element, "x", objectPlace);
        object.y = xml.wholeNumber(*element, "y", objectPlace);
        object.width = xml.optionalWholeNumber(*element, "width", 0, objectPlace);
        object.height = xml.optionalWholeNumber(*element, "height", 0, objectPlace);
        object.line = xml.lineOf(*element);
        // Must come before noteObjectExtras, or a circle with a Radius would be noted as an
        // ellipse.
        xml.readProperties(*element, object.properties);
        noteObjectExtras(xml, *element, object, map.notes);
        group.objects.push_back(std::move(object));
    }
    map.objectGroups.push_back(std::move(group));
}

} // namespace

// The text must be writable and end in a NUL, as MapReader::readFile leaves it. MapReader frees
// that buffer right after this call, so the map has to hold copies of its strings, not pointers
// into the text.
std::unique_ptr<TmxMap> parseTmxMap(char* text, const std::string& fileName)
{
    const TmxXml xml(text, fileName);
    const Node& root = xml.root("map");

    // Kept on the heap because MapReader's object plans point at objects inside this map, and
    // those must stay put when the owner is handed on.
    auto map = std::make_unique<TmxMap>();
    map->width = xml.wholeNumber(root, "width", "map");
    map->height = xml.wholeNumber(root, "height", "map");
    map->tileWidth = xml.wholeNumber(root, "tilewidth", "map");
    map->tileHeight = xml.wholeNumber(root, "tileheight", "map");
    map->orientation = TmxXml::optionalText(root, "orientation");
    if (map->width < 0 || map->height < 0)
        xml.fail(root, "map: negative size " + std::to_string(map->width) + " x " + std::to_string(map->height));
    if (map->tileWidth < 1 || map->tileHeight < 1)
        xml.fail(root, "map: tile size " + std::to_string(map->tileWidth) + " x " + std::to_string(map->tileHeight) +
                           " must be at least 1 x 1 pixels");
    // A map that names no orientation is taken as orthogonal.
    if (!map->orientation.empty() && map->orientation != "orthogonal")
        xml.fail(root, "map: orientation \"" + map->orientation +
                           "\" is not supported; the game draws orthogonal maps (a square grid) only");
    if (TmxXml::looseNumber(root, "infinite", 0.f) != 0.f)
        xml.fail(root, "map: infinite maps are not supported (switch off Infinite in the map's properties)");

    xml.readProperties(root, map->properties);
    for (const Node* child = root.first_node(); child; child = child->next_sibling())
    {
        // Skips comments and loose text between the elements. An element whose name matches none
        // of the cases below is passed over without a note.
        if (child->type() != rapidxml::node_element)
            continue;
        if (named(*child, "tileset"))
            readTilesetReference(xml, *child, *map);
        else if (named(*child, "layer"))
            readLayer(xml, *child, *map);
        else if (named(*child, "objectgroup"))
            readObjectGroup(xml, *child, *map);
        else if (named(*child, "group"))
            xml.fail(*child, MapError::place("group layer", TmxXml::optionalText(*child, "name")) +
                                 ": layers inside group layers are not supported (move them out of the group)");
        else if (named(*child, "imagelayer"))
            xml.fail(*child, MapError::place("image layer", TmxXml::optionalText(*child, "name")) +
                                 ": image layers are not supported (draw the picture as a tileset or an object's "
                                 "Texture)");
    }
    return map;
}

} // namespace Quarnel
