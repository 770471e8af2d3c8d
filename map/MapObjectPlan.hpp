#pragma once

#include "map/MapObjectSettings.hpp"
#include "map/TmxObject.hpp"

namespace Quarnel
{

// A map object with its properties read and checked, ready to build.
struct MapObjectPlan
{
    const TmxObject* object = nullptr; // points into the blueprint's map
    MapObjectSettings settings;
};

} // namespace Quarnel
