#pragma once

#include "map/TmxProperty.hpp"

#include <string>
#include <vector>

namespace Quarnel
{

// One map object: a named rectangle (or point) with custom properties. Positions and
// sizes are whole pixels; the editor's fractions are cut off.
struct TmxObject
{
    std::string name;
    std::string type;
    int gid = 0; // tile of a tile object, with the editor's flip bits; kept, not drawn
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<TmxProperty> properties;
    int line = 0; // line of the object in the map file (0 when unknown)
};

} // namespace Quarnel
