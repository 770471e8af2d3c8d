#pragma once

#include "map/TmxProperty.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarnel
{

// One tile layer: width x height global tile numbers, row by row from the top left.
// A tile number keeps the editor's flip bits in its top bits (read it as unsigned).
struct TmxLayer
{
    // The editor's flags on a tile number; the rest of the number is the tile.
    static constexpr std::uint32_t FlippedHorizontally = 0x80000000u;
    static constexpr std::uint32_t FlippedVertically = 0x40000000u;
    static constexpr std::uint32_t FlippedDiagonally = 0x20000000u;
    static constexpr std::uint32_t RotatedHexagonal = 0x10000000u;
    static constexpr std::uint32_t FlagBits = 0xF0000000u;

    std::string name;
    int width = 0;
    int height = 0;
    float opacity = 1.f;
    std::vector<int> tiles;
    std::vector<TmxProperty> properties;
    int line = 0;
};

} // namespace Quarnel
