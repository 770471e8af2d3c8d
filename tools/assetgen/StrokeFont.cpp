/*
 * Text becomes one Shape: glyph gives a letter's strokes in a unit box, and text scales them into
 * that letter's cell, thickens them and unites them. A caller can therefore fill or outline the
 * whole word without seams where strokes cross.
 */
#include "StrokeFont.hpp"

#include <cmath>
#include <optional>
#include <vector>

namespace
{
using Stroke = std::vector<Shape::Point>;

// Points along an arc of the unit box, for the round parts of letters.
void arc(Stroke& stroke, float cx, float cy, float rx, float ry, float from, float to, int steps)
{
    // Both ends are included, giving steps + 1 points, so a full turn returns to its first point
    // and closes the ring.
    for (int i = 0; i <= steps; ++i)
    {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        stroke.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
}

// The strokes of one letter in a unit box (x to the right, y down).
std::vector<Stroke> glyph(char letter)
{
    constexpr float pi = 3.14159265f;
    switch (letter)
    {
    case 'V':
        return {{{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}}};
    case 'E':
        return {{{1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}, {{0.f, 0.5f}, {0.8f, 0.5f}}};
    case 'L':
        return {{{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}};
    case 'M':
        return {{{0.f, 1.f}, {0.f, 0.f}, {0.5f, 0.62f}, {1.f, 0.f}, {1.f, 1.f}}};
    case 'O':
    {
        Stroke ring;
        arc(ring, 0.5f, 0.5f, 0.5f, 0.5f, 0.f, 2.f * pi, 40);
        return {ring};
    }
    case 'R':
    {
        Stroke bowl{{0.f, 1.f}, {0.f, 0.f}, {0.62f, 0.f}};
        // This half turn runs from (0.62, 0) to (0.62, 0.52), linking the top bar to the bar
        // pushed next.
        arc(bowl, 0.62f, 0.26f, 0.36f, 0.26f, -pi * 0.5f, pi * 0.5f, 16);
        bowl.push_back({0.f, 0.52f});
        return {bowl, {{0.5f, 0.52f}, {1.f, 1.f}}};
    }
    case 'A':
        return {{{0.f, 1.f}, {0.5f, 0.f}, {1.f, 1.f}}, {{0.24f, 0.64f}, {0.76f, 0.64f}}};
    default:
        return {};
    }
}
} // namespace

float StrokeFont::widthOf(int letters, float width, float gap)
{
    // Gaps lie only between letters: 4 letters of width 10 with gap 2 make 46.
    return static_cast<float>(letters) * width + static_cast<float>(letters - 1) * gap;
}

Shape StrokeFont::text(const std::string& text, float left, float top, float width, float height, float gap,
                       float thickness)
{
    std::optional<Shape> all;
    float x = left;
    for (char letter : text)
    {
        for (const Stroke& stroke : glyph(letter))
        {
            Stroke placed;
            for (const Shape::Point& p : stroke)
                placed.push_back({x + p.x * width, top + p.y * height});
            const Shape shape = Shape::polyline(placed, thickness);
            all = all ? all->united(shape) : shape;
        }
        x += width + gap;
    }
    // Text without any drawable letter still has to return a Shape, so it gets a circle of radius
    // zero.
    return all ? *all : Shape::circle(left, top, 0.f);
}
