#pragma once

#include "map/TilePlacement.hpp"

#include <SFML/Config.hpp>

#include <vector>

namespace Quarnel
{

// A tile layer checked and laid out, ready to become a Component_Layer.
struct TileLayerPlan
{
    int renderLayer = 0;
    bool renderLayerGiven = false; // false when the layer had no "Layer" property
    sf::Uint8 alpha = 255;
    std::vector<TilePlacement> tiles; // non-empty cells in cell order
};

} // namespace Quarnel
