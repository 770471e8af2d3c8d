#pragma once

#include "Canvas.hpp"

#include <cstdint>

// Paints the large pictures around the matches: the main menu's sunny golf landscape,
// the studio logo shown in its corner, and the victory screen's celebration.
class ScenePainter
{
public:
    // All randomness of the scenes comes from this seed.
    explicit ScenePainter(std::uint32_t seed);

    // 1920 x 1080 menu background: sky, sun, clouds and rolling greens, with a calm middle
    // for the menu panels and a calm bottom-right corner for the logo.
    Canvas menuBackground() const;
    // 512 x 353 studio logo "Velmorra" on a transparent background.
    Canvas logo() const;
    // 1920 x 1080 victory picture: sunburst, trophy, bunting and confetti around a darker
    // middle where the winners' names are written in large white letters.
    Canvas victory() const;

private:
    void sky(Canvas& canvas) const;
    void clouds(Canvas& canvas, int count, float top, float bottom) const;
    void hills(Canvas& canvas) const;
    void tree(Canvas& canvas, float x, float y, float size) const;
    void pinFlag(Canvas& canvas, float x, float y, float height, const Rgba& colour) const;
    void trophy(Canvas& canvas, float cx, float top, float height) const;
    void bunting(Canvas& canvas, float x0, float y0, float x1, float y1, float sag) const;
    void confetti(Canvas& canvas, int count) const;

    std::uint32_t seed;
};
