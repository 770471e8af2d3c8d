#pragma once

#include "Palette.hpp"
#include "Rgba.hpp"

// The colours of the ground tiles, so one tile painter can make the same tile shapes for
// more than one season: the meadow's summer greens and the winter course's snow and ice.
// The winter set keeps each tile's layout and swaps the colours: grass becomes snow, the
// fairway becomes ice, the bunkers cold grey sand and the ponds dark open water.
struct TerrainColours
{
    Rgba grassLight;
    Rgba grass;
    Rgba grassDark;
    Rgba grassDeep;
    Rgba fairwayLight;
    Rgba fairwayDark;
    Rgba sandLight;
    Rgba sand;
    Rgba sandDark;
    Rgba sandRim;
    Rgba shore;
    Rgba foam;
    Rgba waterLight;
    Rgba water;
    Rgba waterDeep;
    Rgba asphalt;
    Rgba asphaltDark;
    Rgba curb;
    Rgba marking;
    // Small flowers in the grass, their hearts, and the light glints on sand and water.
    Rgba bloom;
    Rgba bloomAlt;
    Rgba bloomHeart;

    // The meadow course's sunny summer ground.
    static constexpr TerrainColours meadow()
    {
        return {Palette::grassLight, Palette::grass,      Palette::grassDark,  Palette::grassDeep, Palette::fairwayLight,
                Palette::fairwayDark, Palette::sandLight, Palette::sand,       Palette::sandDark,  Palette::sandRim,
                Palette::shore,      Palette::foam,       Palette::waterLight, Palette::water,     Palette::waterDeep,
                Palette::asphalt,    Palette::asphaltDark, Palette::curb,      Palette::marking,   Palette::petalWhite,
                Palette::petalYellow, Palette::sandRim};
    }

    // Snow with blue shade, pale ice, cold sand and dark water under a winter sky.
    static constexpr TerrainColours winter()
    {
        return {Rgba::hex(0xf6f9fd), Rgba::hex(0xe2ebf5), Rgba::hex(0xc9d6e6), Rgba::hex(0xa3b4cb),
                Rgba::hex(0xc9eefb), Rgba::hex(0xb9e4f6), Rgba::hex(0xe6dccb), Rgba::hex(0xd2c4ad),
                Rgba::hex(0xb3a38b), Rgba::hex(0x8a7a66), Rgba::hex(0xcdc6ba), Rgba::hex(0xf2fbff),
                Rgba::hex(0x5b9cbd), Rgba::hex(0x3a7aa2), Rgba::hex(0x275b82), Rgba::hex(0x67656f),
                Rgba::hex(0x55535d), Rgba::hex(0xe8eaf0), Rgba::hex(0xf8f8f4), Rgba::hex(0xffffff),
                Rgba::hex(0xd4eaff), Rgba::hex(0x93b9e0)};
    }
};
