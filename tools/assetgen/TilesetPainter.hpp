#pragma once

#include "Canvas.hpp"
#include "TerrainColours.hpp"

#include <cstdint>

// Paints the course's three tileset pictures (ground, wood, decorations) in the layout
// that TileCatalog describes. Every tile is 32 x 32; tiles that sit side by side on the
// course share their edge pixels, so the ground reads as one surface.
class TilesetPainter
{
public:
    // All randomness of the tiles comes from this seed; the ground tiles take the given colours.
    explicit TilesetPainter(std::uint32_t seed, const TerrainColours& colours = TerrainColours::meadow());

    // Grass, fairway, sand, water and road ("tiles/terrain.png"; with the winter colours
    // "tiles/winter.png": snow, ice, cold sand, open water and a frosty road).
    Canvas terrain() const;
    // Outer walls, corner posts and blocks ("tiles/wood.png").
    Canvas wood() const;
    // Shadows, flowers, stones, lily pads, tee marks and bushes ("tiles/decor.png").
    Canvas decor() const;

private:
    enum class Ground
    {
        Fairway,
        Sand,
        Water
    };

    Canvas plainGrass() const;
    Canvas grassVariant(int variant) const;
    Canvas groundTile(Ground ground, int corners, int variant) const;
    Rgba groundColour(Ground ground, float depth, float x, float y, int variant) const;
    Canvas roadTile(int lane, bool worn) const;
    Canvas planksAcross(int variant, int rim) const;
    Canvas cornerPost() const;
    Canvas block() const;
    Canvas shadowTile(float left, float top, float right, float bottom) const;
    Canvas shadowTile(const Shape& area) const;
    Canvas decoration(int index) const;
    Canvas bigBush() const;

    std::uint32_t seed;
    TerrainColours colours;
};
