#include "WidgetPainter.hpp"

#include "Noise.hpp"
#include "Palette.hpp"

#include <cmath>

namespace
{
float smoothstep(float low, float high, float x)
{
    const float t = Rgba::clamp01((x - low) / (high - low));
    return t * t * (3.f - 2.f * t);
}
} // namespace

WidgetPainter::WidgetPainter(std::uint32_t seedValue) : seed(seedValue) {}

Canvas WidgetPainter::plank() const
{
    const float width = 320.f;
    const float height = 80.f;
    Canvas canvas(320, 80);
    const Shape outline = Shape::box(width / 2.f, height / 2.f, width / 2.f, height / 2.f, 18.f);
    const Shape face = outline.grown(-4.5f);

    // The dark rim is the whole plank at first; the face is laid into it, so their edges
    // blend into each other with no gap.
    canvas.fill(outline, Palette::plankRim);

    // Grain: noise stretched far along the plank and bent by a slow wave, so the streaks
    // run the plank's length and sway a little, as sawn oak does; a finer layer adds the
    // thin lines between the broad bands.
    const Noise bands(seed + 1, 0, 0);
    const Noise lines(seed + 2, 0, 0);
    const float wave = 2.f * 3.1415927f / 220.f;
    canvas.fill(face, [&](float x, float y) {
        const float swayed = y + 2.5f * std::sin(x * wave) + 0.8f * std::sin(x * wave * 2.7f + 1.f);
        const float broad = bands.fractal(x / 110.f, swayed / 7.f, 3);
        const float fine = lines.fractal(x / 60.f, swayed / 2.2f, 2);
        const float t = smoothstep(0.12f, 0.88f, broad * 0.8f + fine * 0.2f);
        return Palette::plankDark.mixed(Palette::plankLight, t);
    });

    // Light catches the top edge; the bottom edge falls into shade.
    canvas.fill(Shape::segment(18.f, 8.f, 302.f, 8.f, 2.f), Palette::plankBevel.withAlpha(0.5f));
    canvas.fill(Shape::segment(18.f, 72.f, 302.f, 72.f, 2.f), Palette::ink.withAlpha(0.25f));
    return canvas;
}
