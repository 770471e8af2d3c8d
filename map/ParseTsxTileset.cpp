/*
 * Parses the text in place with TmxXml, then fills the caller's tileset from the root "tileset"
 * element.
 */
#include "map/ParseTsxTileset.hpp"

#include "map/TmxXml.hpp"

namespace Quarnel
{

void parseTsxTileset(char* text, const std::string& fileName, TmxTileset& tileset, std::vector<TmxNote>& notes)
{
    const TmxXml xml(text, fileName);
    xml.readTileset(xml.root("tileset"), tileset, notes);
}

} // namespace Quarnel
