#pragma once

#include "map/TmxMap.hpp"

#include <memory>
#include <string>

namespace Quarnel
{

// Reads the text of a map file into the map model. The text must be writable and end
// with a zero byte; it is changed while reading and not used afterwards. A broken map
// throws MapError naming `fileName`, the line and the fault; nothing is returned then.
// Tilesets kept in their own file come back with only firstGid and source filled in.
std::unique_ptr<TmxMap> parseTmxMap(char* text, const std::string& fileName = "");

} // namespace Quarnel
