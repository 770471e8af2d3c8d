#pragma once

#include "map/TmxNote.hpp"
#include "map/TmxProperty.hpp"
#include "map/TmxTileset.hpp"

#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarnel
{

// The XML tree of one map or tileset file with the reading rules the game applies to
// it: required and optional attributes, numbers read the editor's way, and every fault
// turned into a MapError that names the file and the line.
class TmxXml
{
public:
    using Node = rapidxml::xml_node<char>;

    // Parses a zero-terminated text in place (the text is changed); refuses malformed
    // XML and elements nested too deeply to read safely.
    TmxXml(char* text, const std::string& file);

    // The first top-level element of the name, or a MapError.
    Node& root(const char* name) const;

    // The line of a place in the text, 1 for the first; 0 when it is not in the text.
    int lineOf(const char* place) const;
    int lineOf(const Node& node) const;

    // Refuses the file with a fault at the node's line.
    [[noreturn]] void fail(const Node& node, const std::string& fault) const;

    // Records something the game leaves unused.
    void note(std::vector<TmxNote>& notes, const Node& node, const std::string& text) const;

    // The attribute's text, or null when it is missing.
    static const char* find(const Node& node, const char* name);

    // A required text attribute.
    std::string text(const Node& node, const char* name, const std::string& place) const;

    // A text attribute, or the fallback when it is missing.
    static std::string optionalText(const Node& node, const char* name, const std::string& fallback = "");

    // A required whole-number attribute ("7.5" reads as 7).
    int wholeNumber(const Node& node, const char* name, const std::string& place) const;

    // A whole-number attribute, or the fallback when it is missing.
    int optionalWholeNumber(const Node& node, const char* name, int fallback, const std::string& place) const;

    // A decimal attribute, or the fallback when it is missing.
    float optionalDecimal(const Node& node, const char* name, float fallback, const std::string& place) const;

    // An attribute the game only looks at, never relies on: read as C's atof reads it
    // (0 for text that is not a number), the fallback when missing; it never refuses.
    static float looseNumber(const Node& node, const char* name, float fallback);

    // A tile-number attribute (flip bits included), 0 when missing.
    std::uint32_t optionalTileNumber(const Node& node, const char* name, const std::string& place) const;

    // The custom properties of the first properties child, in file order.
    void readProperties(const Node& node, std::vector<TmxProperty>& properties) const;

    // The picture and tile cutting of a tileset element (inline or in its own file).
    void readTileset(const Node& node, TmxTileset& tileset, std::vector<TmxNote>& notes) const;

    // The file name used in messages.
    const std::string& getFile() const { return file; }

private:
    // Refuses any name or value of the elements below `parent` longer than the game reads.
    void checkTextSizes(const Node& parent) const;

    std::string file;
    const char* buffer;
    std::size_t length = 0;
    std::vector<std::size_t> lineBreaks;
    std::unique_ptr<rapidxml::xml_document<char>> document;
};

} // namespace Quarnel
