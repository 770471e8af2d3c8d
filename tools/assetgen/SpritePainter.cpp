#include "SpritePainter.hpp"

#include "Noise.hpp"
#include "Palette.hpp"

#include <cmath>

namespace
{
// Paints a shape twice: first grown by `outline` in the outline colour, then itself.
void outlined(Canvas& canvas, const Shape& shape, const Rgba& fill, const Rgba& line, float outline)
{
    canvas.fill(shape.grown(outline), line);
    canvas.fill(shape, fill);
}
// A ring of `width` around the centre (`c`, `c`) at `radius`, edged inside and out by
// thin ink rings, so it reads on light ground as well as on dark.
void ringWithEdges(Canvas& canvas, float c, float radius, float width, const Rgba& paint)
{
    const float edge = 1.5f;
    const Rgba ink = Palette::ink.withAlpha(0.85f);
    canvas.fill(Shape::circle(c, c, radius + (width + edge) * 0.5f).ring(edge), ink);
    canvas.fill(Shape::circle(c, c, radius - (width + edge) * 0.5f).ring(edge), ink);
    canvas.fill(Shape::circle(c, c, radius).ring(width), paint);
}
} // namespace

SpritePainter::SpritePainter(std::uint32_t seedValue) : seed(seedValue) {}

Canvas SpritePainter::ball(const Rgba& colour) const
{
    const int size = 64;
    Canvas canvas(size, size);
    const Noise mottle(seed + 1, 4, 4);
    const Rgba band = colour.mixed(Palette::petalWhite, 0.72f);
    canvas.shade([&](int ix, int iy, const Rgba&) {
        const float x = static_cast<float>(ix) + 0.5f;
        const float y = static_cast<float>(iy) + 0.5f;
        const Rgba base = colour.scaled(0.92f + 0.16f * mottle.fractal(x / 16.f, y / 16.f, 2));
        // One diagonal band per repeat; distance to its edges measured across the band.
        const float along = std::fmod(x + y, static_cast<float>(size));
        const float inside = (7.f - std::fabs(along - 9.f)) / 1.41421356f;
        const Rgba withEdge = base.under(colour.scaled(0.6f), Rgba::clamp01(inside + 1.2f));
        return withEdge.under(band, Rgba::clamp01(inside + 0.5f));
    });
    // Dimples on a staggered grid that repeats with the texture.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
        {
            const float x = static_cast<float>(i * 8 + (j % 2) * 4 + 4);
            const float y = static_cast<float>(j * 8 + 4);
            canvas.fillWrapped(Shape::circle(x + 0.6f, y + 0.6f, 2.1f), Palette::petalWhite.withAlpha(0.35f));
            canvas.fillWrapped(Shape::circle(x, y, 2.f), Palette::ink.withAlpha(0.28f));
        }
    return canvas;
}

Canvas SpritePainter::arrow() const
{
    Canvas canvas(48, 24);
    const Shape shape = Shape::polygon(
        {{4.f, 8.5f}, {27.f, 8.5f}, {27.f, 3.5f}, {44.f, 12.f}, {27.f, 20.5f}, {27.f, 15.5f}, {4.f, 15.5f}});
    outlined(canvas, shape, Palette::petalWhite.mixed(Rgba{1, 1, 1, 1}, 1.f), Palette::ink, 2.2f);
    // A soft lower half keeps the white readable when the game tints it.
    canvas.fill(shape.intersected(Shape::box(24.f, 18.f, 24.f, 6.f)), Rgba::hex(0xd8d8d8, 0.6f));
    return canvas;
}

Canvas SpritePainter::goal() const
{
    const float size = 128.f;
    const float c = size * 0.5f;
    Canvas canvas(128, 128);
    const Rgba white = Palette::petalWhite;
    canvas.fill(Shape::box(c, c, c, c, 10.f), white.withAlpha(0.12f));
    canvas.fill(Shape::circle(c, c, 60.f), Palette::fairwayLight.withAlpha(0.18f));
    // Each ring has dark ink edges: on snow or sand its light paint alone would vanish.
    ringWithEdges(canvas, c, 57.f, 6.f, white.withAlpha(0.75f));
    ringWithEdges(canvas, c, 42.f, 5.f, Palette::petalYellow.withAlpha(0.7f));
    ringWithEdges(canvas, c, 27.f, 5.f, white.withAlpha(0.75f));
    canvas.fill(Shape::circle(c, c, 14.f), Palette::petalRed.withAlpha(0.55f));
    // The hole and the flag planted in it.
    canvas.fill(Shape::circle(c, c, 6.5f), Palette::ink.withAlpha(0.9f));
    canvas.fill(Shape::segment(c + 1.f, c + 1.f, c + 13.f, c - 27.f, 5.f), Palette::shadow, 3.f);
    canvas.fill(Shape::segment(c, c, c + 8.f, c - 30.f, 3.f), Palette::ink);
    canvas.fill(Shape::segment(c, c, c + 8.f, c - 30.f, 1.5f), white);
    const Shape flag = Shape::polygon({{c + 8.f, c - 30.f}, {c + 30.f, c - 22.f}, {c + 5.5f, c - 17.f}});
    outlined(canvas, flag, Palette::petalRed, Palette::ink, 1.5f);
    // Corner marks show the true scoring area, the whole square.
    for (int k = 0; k < 4; ++k)
    {
        const float sx = k % 2 == 0 ? 1.f : -1.f;
        const float sy = k / 2 == 0 ? 1.f : -1.f;
        const float x = k % 2 == 0 ? 3.f : size - 3.f;
        const float y = k / 2 == 0 ? 3.f : size - 3.f;
        const Shape mark = Shape::polyline({{x + sx * 16.f, y}, {x, y}, {x, y + sy * 16.f}}, 4.f);
        outlined(canvas, mark, white.withAlpha(0.9f), Palette::ink.withAlpha(0.5f), 1.f);
    }
    return canvas;
}

Canvas SpritePainter::car() const
{
    Canvas canvas(56, 96);
    const Rgba paint = Rgba::hex(0x27b5a8);
    const Rgba glass = Rgba::hex(0x2c3e57);
    // Shadow, wheels, then the body over them.
    canvas.fill(Shape::box(30.f, 50.f, 23.f, 44.f, 10.f), Palette::shadow, 4.f);
    for (float wy : {24.f, 72.f})
        for (float wx : {6.f, 50.f})
            canvas.fill(Shape::box(wx, wy, 4.f, 9.f, 2.5f), Rgba::hex(0x22201f));
    const Shape body = Shape::box(28.f, 48.f, 21.f, 44.f, 11.f);
    canvas.fill(body.grown(1.5f), Palette::ink);
    canvas.fill(body, [&](float x, float) {
        const float lit = Rgba::clamp01(1.f - std::fabs(x - 24.f) / 22.f);
        return paint.scaled(0.82f).mixed(paint.mixed(Palette::petalWhite, 0.25f), lit);
    });
    // Windscreen at the nose (bottom), smaller rear window, light roof between.
    const Shape windscreen = Shape::polygon({{11.f, 58.f}, {45.f, 58.f}, {41.f, 70.f}, {15.f, 70.f}});
    canvas.fill(windscreen, [&](float x, float y) {
        return glass.mixed(Rgba::hex(0x7fb8d9), Rgba::clamp01(0.6f - (y - 58.f) / 20.f - (x - 11.f) / 90.f));
    });
    canvas.fill(Shape::polygon({{14.f, 24.f}, {42.f, 24.f}, {45.f, 32.f}, {11.f, 32.f}}), glass);
    canvas.fill(Shape::box(28.f, 45.f, 15.f, 12.f, 4.f), paint.mixed(Palette::petalWhite, 0.35f));
    canvas.fill(Shape::segment(17.f, 38.f, 24.f, 36.f, 1.5f), Palette::petalWhite.withAlpha(0.6f));
    // Mirrors, head and tail lights.
    canvas.fill(Shape::box(5.f, 58.f, 3.f, 2.f, 1.f), paint.scaled(0.7f));
    canvas.fill(Shape::box(51.f, 58.f, 3.f, 2.f, 1.f), paint.scaled(0.7f));
    canvas.fill(Shape::ellipse(15.f, 88.5f, 5.f, 2.5f), Rgba::hex(0xfff6c9));
    canvas.fill(Shape::ellipse(41.f, 88.5f, 5.f, 2.5f), Rgba::hex(0xfff6c9));
    canvas.fill(Shape::box(14.f, 7.f, 5.f, 2.f, 1.f), Palette::petalRed);
    canvas.fill(Shape::box(42.f, 7.f, 5.f, 2.f, 1.f), Palette::petalRed);
    return canvas;
}

Canvas SpritePainter::missing() const
{
    Canvas canvas(64, 64);
    canvas.shade([](int x, int y, const Rgba&) {
        return ((x / 8 + y / 8) % 2 == 0) ? Rgba::hex(0xff00dc) : Rgba::hex(0x101010);
    });
    const Shape mark = Shape::polyline(
        {{22.f, 22.f}, {25.f, 15.f}, {32.f, 12.f}, {39.f, 15.f}, {42.f, 22.f}, {39.f, 29.f}, {32.f, 33.f}, {32.f, 41.f}},
        7.f);
    const Shape dot = Shape::circle(32.f, 51.f, 4.5f);
    outlined(canvas, mark.united(dot), Rgba::hex(0xffffff), Rgba::hex(0x000000), 2.5f);
    return canvas;
}
