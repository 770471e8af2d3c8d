/*
 * Paints shapes into float pixels by turning the distance from a pixel's centre to the shape's
 * edge into a coverage and blending the colour by it. The single-colour fill and the wrapped fill
 * both end in the painter version, which clips to the canvas, so shapes may reach outside the
 * picture. paste clips too, while blend and copy go through at() unchecked. Values stay floats
 * until toImage, so painting many layers adds no byte rounding between them.
 */
#include "Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// The edge lies at distance 0 and gets half coverage. With softness 1, a centre half a pixel
// inside (-0.5) is fully covered and one half a pixel outside gets nothing; softness 4 spreads the
// same ramp from -2 to 2. Softness must be above zero, as it divides.
float coverageOf(float distance, float softness)
{
    return Rgba::clamp01(0.5f - distance / softness);
}

// Clamped first, because a value beyond 1 would not fit the byte. 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::lround(Rgba::clamp01(v) * 255.f));
}
} // namespace

Canvas::Canvas(int width, int height, Rgba background)
    : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, background)
{
}

void Canvas::blend(int x, int y, const Rgba& colour, float coverage)
{
    Rgba& d = at(x, y);
    d = d.under(colour, coverage);
}

void Canvas::fill(const Shape& shape, const Rgba& colour, float softness)
{
    fill(shape, [&colour](float, float) { return colour; }, softness);
}

void Canvas::fill(const Shape& shape, const Painter& painter, float softness)
{
    const float margin = softness;
    // The box is cut to the canvas here, so blend below needs no check; a shape wholly outside
    // gives an empty range and paints nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left() - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top() - margin)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(shape.right() + margin)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(shape.bottom() + margin)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float c = coverageOf(shape.distance(px, py), softness);
            if (c > 0.f)
                blend(x, y, painter(px, py), c);
        }
}

void Canvas::fillWrapped(const Shape& shape, const Rgba& colour, float softness)
{
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
        {
            // One of nine copies, a whole picture apart: on a picture 64 pixels wide, a shape
            // reaching x = 70 also comes in from the left, up to x = 6.
            const Shape copy = shape.moved(static_cast<float>(ox * w), static_cast<float>(oy * h));
            if (copy.right() + softness < 0.f || copy.left() - softness > static_cast<float>(w) ||
                copy.bottom() + softness < 0.f || copy.top() - softness > static_cast<float>(h))
                continue;
            fill(copy, colour, softness);
        }
}

void Canvas::shade(const Shader& shader)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x, y) = shader(x, y, at(x, y));
}

void Canvas::paste(const Canvas& source, int dx, int dy)
{
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
        {
            const int tx = x + dx;
            const int ty = y + dy;
            if (tx >= 0 && ty >= 0 && tx < w && ty < h)
                blend(tx, ty, source.at(x, y));
        }
}

void Canvas::copy(const Canvas& source, int sx, int sy, int width, int height, int dx, int dy)
{
    // Both rectangles must lie inside their canvases, since at() does not check.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            at(dx + x, dy + y) = source.at(sx + x, sy + y);
}

Canvas Canvas::transposed() const
{
    Canvas result(h, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            result.at(y, x) = at(x, y);
    return result;
}

Canvas Canvas::region(int x, int y, int width, int height) const
{
    Canvas result(width, height);
    result.copy(*this, x, y, width, height, 0, 0);
    return result;
}

sf::Image Canvas::toImage() const
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        const Rgba& p = pixels[i];
        const bool clear = toByte(p.a) == 0;
        // Fully transparent pixels are stored as transparent black so that equal pictures
        // always give equal bytes, whatever colour was painted invisibly there.
        bytes[i * 4 + 0] = clear ? 0 : toByte(p.r);
        bytes[i * 4 + 1] = clear ? 0 : toByte(p.g);
        bytes[i * 4 + 2] = clear ? 0 : toByte(p.b);
        bytes[i * 4 + 3] = toByte(p.a);
    }
    sf::Image image;
    image.create(static_cast<unsigned>(w), static_cast<unsigned>(h), bytes.data());
    return image;
}
