#pragma once

#include "map/TmxNote.hpp"
#include "map/TmxTileset.hpp"

#include <string>
#include <vector>

namespace Quarnel
{

// Reads the text of a tileset file (.tsx) into a tileset that the map names by source:
// its name, tile size, spacing, margin and picture (relative to the tileset file's
// folder). firstGid and source stay as they are. Faults throw MapError naming `fileName`.
void parseTsxTileset(char* text, const std::string& fileName, TmxTileset& tileset, std::vector<TmxNote>& notes);

} // namespace Quarnel
