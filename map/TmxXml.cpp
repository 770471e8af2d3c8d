/*
 * Wraps a rapidxml document so that map data can be read with faults that name the file and line.
 * The constructor notes where the lines break, checks the nesting, parses the text in place and
 * then checks text sizes; any of these checks can throw MapError. Afterwards the readers look up
 * attributes by name, and fail() turns a node's position in the text into a line number. Nodes and
 * attribute values point into the caller's buffer, so it must outlive this object; the strings
 * handed out are copies.
 */
#include "map/TmxXml.hpp"

#include "map/MapError.hpp"
#include "map/NumberText.hpp"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Quarnel
{

namespace
{

// Deeper nesting than any map needs; the XML parser recurses once per level, so a
// hostile file must not be able to exhaust the stack.
constexpr int maxNesting = 200;

// Gives null when the marker is missing, which ends the nesting scan and leaves the unfinished
// construct to the parser.
const char* skipPast(const char* p, const char* marker)
{
    const char* found = std::strstr(p, marker);
    return found ? found + std::strlen(marker) : nullptr;
}

// Finds where elements nest deeper than the limit, counting opening and closing tags
// the way the parser will see them. Returns null when the nesting is fine.
const char* findTooDeep(const char* p)
{
    int depth = 0;
    while ((p = std::strchr(p, '<')) != nullptr)
    {
        const char* tag = p;
        if (std::strncmp(p, "<!--", 4) == 0)
            p = skipPast(p + 4, "-->");
        else if (std::strncmp(p, "<![CDATA[", 9) == 0)
            p = skipPast(p + 9, "]]>");
        else if (std::strncmp(p, "<?", 2) == 0)
            p = skipPast(p + 2, "?>");
        else if (std::strncmp(p, "<!", 2) == 0 || std::strncmp(p, "</", 2) == 0)
        {
            // Stray closing tags cannot push the depth below zero, where they would make room for
            // deeper nesting later on.
            if (p[1] == '/')
                depth = std::max(0, depth - 1);
            p = skipPast(p + 2, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values.
            char quote = 0;
            // A '>' inside quotes does not end the tag, as in name="a>b". A quote of the other
            // kind inside a quoted value is plain text.
            ++p;
            while (*p && (quote || *p != '>'))
            {
                if (quote && *p == quote)
                    quote = 0;
                else if (!quote && (*p == '"' || *p == '\''))
                    quote = *p;
                ++p;
            }
            if (!*p)
                return nullptr;
            // A tag ending in "/>" opens no level. With the limit at 200, the 201st open element
            // is the one reported.
            if (p[-1] != '/' && ++depth > maxNesting)
                return tag;
            ++p;
        }
        if (!p)
            return nullptr;
    }
    return nullptr;
}

// The longest name or value the game reads from a map: far more than any course needs,
// small enough that a message, a card or a banner can never be swamped by one.
constexpr std::size_t maxTextBytes = 4096;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

TmxXml::TmxXml(char* text, const std::string& fileName)
    : file(fileName), buffer(text), document(std::make_unique<rapidxml::xml_document<char>>())
{
    // Line breaks must be collected before parsing: rapidxml writes terminating zeros into the
    // text, and one may land on the line break right after an element's name.
    const char* p = text;
    for (; *p; ++p)
        if (*p == '\n')
            lineBreaks.push_back(static_cast<std::size_t>(p - text));
    length = static_cast<std::size_t>(p - text);

    // Has to run before parse, since the parser's own recursion is what the limit protects.
    if (const char* deep = findTooDeep(text))
        throw MapError(file, lineOf(deep),
                       "malformed XML: elements nested more than " + std::to_string(maxNesting) + " deep");
    try
    {
        document->parse<0>(text);
    }
    catch (const rapidxml::parse_error& error)
    {
        throw MapError(file, lineOf(error.where<char>()), std::string("malformed XML: ") + error.what());
    }
    // The nesting limit checked above also bounds the recursion of this walk.
    checkTextSizes(*document);
}

void TmxXml::checkTextSizes(const Node& parent) const
{
    // Names are cut to 40 bytes in the message, so that a fault about overlong text does not
    // itself become overlong.
    const auto refuse = [this](const Node& node, const std::string& what, std::size_t bytes) {
        fail(node, "<" + std::string(node.name(), std::min<std::size_t>(node.name_size(), 40)) + ">: its " + what +
                       " is " + std::to_string(bytes) + " bytes long, more than the " + std::to_string(maxTextBytes) +
                       " a name or value may have");
    };
    for (const Node* node = parent.first_node(); node; node = node->next_sibling())
    {
        // Text, comments and similar nodes are passed over. Element text is measured for
        // "property" only, as a layer's tile data may rightly be far longer.
        if (node->type() != rapidxml::node_element)
            continue;
        for (const auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute())
            // An object's outline points are never read, so their length does not matter.
            if (attribute->value_size() > maxTextBytes && std::strcmp(attribute->name(), "points") != 0)
                refuse(*node, std::string(attribute->name(), std::min<std::size_t>(attribute->name_size(), 40)),
                       attribute->value_size());
        // A property of several lines keeps its value as the element's text.
        if (std::strcmp(node->name(), "property") == 0 && node->value_size() > maxTextBytes)
            refuse(*node, "text", node->value_size());
        checkTextSizes(*node);
    }
}

TmxXml::Node& TmxXml::root(const char* name) const
{
    Node* node = document->first_node(name);
    if (!node)
        throw MapError(file, 0, std::string("no <") + name + "> element");
    return *node;
}

// Finds the line by a binary search through the break offsets. A place outside the buffer gives 0,
// which also covers a node without a name, whose name() points to an empty string elsewhere.
int TmxXml::lineOf(const char* place) const
{
    // std::less gives a total order even for pointers into different buffers, where the plain
    // operator promises none.
    const std::less<const char*> before;
    if (!place || before(place, buffer) || before(buffer + length, place))
        return 0;
    const std::size_t offset = static_cast<std::size_t>(place - buffer);
    return 1 + static_cast<int>(std::lower_bound(lineBreaks.begin(), lineBreaks.end(), offset) - lineBreaks.begin());
}

int TmxXml::lineOf(const Node& node) const
{
    return lineOf(node.name());
}

void TmxXml::fail(const Node& node, const std::string& fault) const
{
    throw MapError(file, lineOf(node), fault);
}

void TmxXml::note(std::vector<TmxNote>& notes, const Node& node, const std::string& noteText) const
{
    notes.push_back(TmxNote{lineOf(node), noteText});
}

// Null means the attribute is absent; an attribute written as "" gives an empty string, so callers
// can tell the two apart.
const char* TmxXml::find(const Node& node, const char* name)
{
    const rapidxml::xml_attribute<char>* attribute = node.first_attribute(name);
    return attribute ? attribute->value() : nullptr;
}

// Only a missing attribute is a fault; an empty value is returned as it is. As fail() throws, the
// return is never reached with null.
std::string TmxXml::text(const Node& node, const char* name, const std::string& place) const
{
    const char* value = find(node, name);
    if (!value)
        fail(node, place + ": missing attribute \"" + name + "\"");
    return value;
}

std::string TmxXml::optionalText(const Node& node, const char* name, const std::string& fallback)
{
    const char* value = find(node, name);
    return value ? std::string(value) : fallback;
}

int TmxXml::wholeNumber(const Node& node, const char* name, const std::string& place) const
{
    const std::string value = text(node, name, place);
    int number = 0;
    const NumberFault fault = readLeadingInt(value, number);
    if (fault != NumberFault::None)
        fail(node, place + ": " + name + "=\"" + value + "\" " + describeNumberFault(fault, true));
    return number;
}

// The fallback stands in for an absent attribute only; one that is present but unreadable still
// throws.
int TmxXml::optionalWholeNumber(const Node& node, const char* name, int fallback, const std::string& place) const
{
    return find(node, name) ? wholeNumber(node, name, place) : fallback;
}

float TmxXml::optionalDecimal(const Node& node, const char* name, float fallback, const std::string& place) const
{
    const char* value = find(node, name);
    if (!value)
        return fallback;
    float number = 0.f;
    const NumberFault fault = readLeadingFloat(value, number);
    if (fault != NumberFault::None)
        fail(node, place + ": " + name + "=\"" + value + "\" " + describeNumberFault(fault, false));
    return number;
}

// Never throws, for values that only decide whether a note is given. Unreadable text counts as 0,
// not as the fallback.
float TmxXml::looseNumber(const Node& node, const char* name, float fallback)
{
    const char* value = find(node, name);
    if (!value)
        return fallback;
    float number = 0.f;
    return readLeadingFloat(value, number) == NumberFault::None ? number : 0.f;
}

// Read as unsigned because flip bits can push the number past the range of int: tile 1 flipped
// horizontally is 2147483649. An absent attribute gives 0.
std::uint32_t TmxXml::optionalTileNumber(const Node& node, const char* name, const std::string& place) const
{
    const char* value = find(node, name);
    if (!value)
        return 0;
    std::uint32_t number = 0;
    if (!readUnsigned32(value, value + std::strlen(value), number))
        fail(node, place + ": " + name + "=\"" + value + "\" is not a tile number");
    return number;
}

// Appends in file order without clearing the list or merging equal names, so a name given twice
// appears twice.
void TmxXml::readProperties(const Node& node, std::vector<TmxProperty>& properties) const
{
    const Node* list = node.first_node("properties");
    if (!list)
        return;
    for (const Node* property = list->first_node("property"); property;
         property = property->next_sibling("property"))
    {
        TmxProperty read;
        read.name = text(*property, "name", "property");
        // Several-line texts are saved as the element's text instead of a value.
        const char* value = find(*property, "value");
        // An empty value attribute still wins over the element's text, because only an absent one
        // gives null.
        read.value = value ? value : property->value();
        read.line = lineOf(*property);
        properties.push_back(std::move(read));
    }
}

// Fills the tileset step by step, so after a throw it may be partly filled and should be dropped.
// The line stored is the one in the file being read, which for an external tileset is not the map
// file.
void TmxXml::readTileset(const Node& node, TmxTileset& tileset, std::vector<TmxNote>& notes) const
{
    // The name is first read leniently so that even the fault for a missing name has a place to
    // report.
    const std::string place = MapError::place("tileset", optionalText(node, "name"));
    tileset.name = text(node, "name", place);
    tileset.tileWidth = wholeNumber(node, "tilewidth", place);
    tileset.tileHeight = wholeNumber(node, "tileheight", place);
    tileset.spacing = optionalWholeNumber(node, "spacing", 0, place);
    tileset.margin = optionalWholeNumber(node, "margin", 0, place);
    // A number can be read correctly and still be useless here: a zero or negative size cuts no
    // tiles from a picture.
    if (tileset.tileWidth < 1 || tileset.tileHeight < 1)
        fail(node, place + ": tile size " + std::to_string(tileset.tileWidth) + " x " +
                       std::to_string(tileset.tileHeight) + " must be at least 1 x 1 pixels");
    if (tileset.spacing < 0 || tileset.margin < 0)
        fail(node, place + ": spacing " + std::to_string(tileset.spacing) + " and margin " +
                       std::to_string(tileset.margin) + " must not be negative");
    tileset.line = lineOf(node);

    const Node* image = node.first_node("image");
    if (!image)
        fail(node, place + ": no <image> (tilesets made of separate pictures are not supported)");
    tileset.imageSource = text(*image, "source", place + " image");
    if (const char* trans = find(*image, "trans"))
    {
        // Accepts "#ff00ff" and "ff00ff" alike and stores the form without '#', letter case
        // unchanged. An empty trans is refused, as it does not have six digits.
        std::string colour = trans;
        if (!colour.empty() && colour[0] == '#')
            colour.erase(0, 1);
        if (colour.size() != 6 || !std::all_of(colour.begin(), colour.end(), isHexDigit))
            fail(*image, place + ": trans=\"" + std::string(trans) + "\" is not a colour rrggbb");
        tileset.transparentColor = colour;
    }

    if (const Node* offset = node.first_node("tileoffset"))
        if (looseNumber(*offset, "x", 0.f) != 0.f || looseNumber(*offset, "y", 0.f) != 0.f)
            note(notes, *offset, place + ": the tile offset is not used; tiles are drawn in their cells");
    // These flags limit each kind of note to one per tileset, placed at the first tile concerned;
    // a tileset with hundreds of animated tiles would otherwise flood the list.
    bool animated = false;
    bool outlined = false;
    for (const Node* tile = node.first_node("tile"); tile; tile = tile->next_sibling("tile"))
    {
        if (!animated && tile->first_node("animation"))
        {
            animated = true;
            note(notes, *tile, place + ": tile animations are not played; the first picture stays");
        }
        if (!outlined && tile->first_node("objectgroup"))
        {
            outlined = true;
            note(notes, *tile, place + ": collision shapes drawn on tiles are not used; use map objects");
        }
    }
}

} // namespace Quarnel
