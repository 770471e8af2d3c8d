#pragma once

#include "map/TmxObject.hpp"

#include <string>
#include <vector>

namespace Quarnel
{

// One object layer of the map. Hidden groups are built like visible ones.
struct TmxObjectGroup
{
    std::string name;
    bool visible = true;
    std::vector<TmxObject> objects;
    int line = 0;
};

} // namespace Quarnel
