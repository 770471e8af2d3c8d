/*
 * Turns a rounded rectangle into coloured triangles. outline walks the edge and gives each point
 * an outward normal; append and appendHalo shift those points along the normals to make rings,
 * which addBand joins with quads. Joined rings must come from outline calls with the same segment
 * count, because addBand pairs points by index. append adds the frame, then the fill, then the
 * fading edge, and nothing is kept between calls.
 */
#include "gui/RoundedRectangle.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bgui
{

namespace
{
// A point on the outline with its outward unit normal, along which the edge can be moved in or
// out.
struct OutlinePoint
{
    sf::Vector2f position;
    sf::Vector2f normal;
};

// The outline of a rounded rectangle, clockwise from the top-left corner, with the same
// number of points for every radius so that two outlines can be joined into a ring.
std::vector<OutlinePoint> outline(const sf::FloatRect& rect, float radius, int segments)
{
    constexpr float pi = 3.14159265358979f;
    radius = std::clamp(radius, 0.f, std::max(0.f, std::min(rect.width, rect.height) / 2.f));
    const sf::Vector2f centres[4] = {{rect.left + radius, rect.top + radius},
                                     {rect.left + rect.width - radius, rect.top + radius},
                                     {rect.left + rect.width - radius, rect.top + rect.height - radius},
                                     {rect.left + radius, rect.top + rect.height - radius}};
    std::vector<OutlinePoint> points;
    points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner)
    {
        // With y pointing down, growing angles turn clockwise: corner 0 runs from pi, pointing
        // left, to 3 pi / 2, pointing up.
        const float startAngle = pi + corner * pi / 2.f;
        // Both ends of the arc are included, so 2 segments give 3 points a corner and 12 in all;
        // the straight sides are the gaps between corners. With radius 0 the points of a corner
        // coincide, but their normals still differ.
        for (int i = 0; i <= segments; ++i)
        {
            const float angle = startAngle + (pi / 2.f) * static_cast<float>(i) / static_cast<float>(segments);
            const sf::Vector2f normal(std::cos(angle), std::sin(angle));
            points.push_back({centres[corner] + normal * radius, normal});
        }
    }
    return points;
}

void addTriangle(sf::VertexArray& triangles, sf::Vector2f a, sf::Color ca, sf::Vector2f b, sf::Color cb, sf::Vector2f c,
                 sf::Color cc)
{
    triangles.append(sf::Vertex(a, ca));
    triangles.append(sf::Vertex(b, cb));
    triangles.append(sf::Vertex(c, cc));
}

// Joins two outlines of equal length with quads whose inner and outer colours may differ.
void addBand(sf::VertexArray& triangles, const std::vector<sf::Vector2f>& inner, sf::Color innerColor,
             const std::vector<sf::Vector2f>& outer, sf::Color outerColor)
{
    const std::size_t count = inner.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t next = (i + 1) % count;
        addTriangle(triangles, outer[i], outerColor, outer[next], outerColor, inner[next], innerColor);
        addTriangle(triangles, outer[i], outerColor, inner[next], innerColor, inner[i], innerColor);
    }
}
}

void RoundedRectangle::append(sf::VertexArray& triangles, const sf::FloatRect& rect, float radius, const Borders& borders,
                              sf::Color fill, sf::Color border)
{
    if (rect.width <= 0.f || rect.height <= 0.f)
        return;
    triangles.setPrimitiveType(sf::Triangles);

    radius = std::clamp(radius, 0.f, std::min(rect.width, rect.height) / 2.f);
    // Bigger curves get more segments: radius 10 gives 4 + 2 = 6, and from radius 35 the count
    // stays at 16.
    const int segments = std::clamp(static_cast<int>(radius / 2.5f) + 2, 2, 16);
    const bool smoothEdge = radius >= 1.f;
    const bool hasFrame = !borders.isEmpty() && border.a > 0;

    // The outer edge is pulled in by half a pixel and a one-pixel band fades it out.
    std::vector<sf::Vector2f> outer;
    std::vector<sf::Vector2f> feather;
    for (const auto& point : outline(rect, radius, segments))
    {
        // With a radius below 1 the edge is not pulled in, so the sides keep the exact coordinates
        // of rect.
        outer.push_back(smoothEdge ? point.position - point.normal * 0.5f : point.position);
        feather.push_back(point.position + point.normal * 0.5f);
    }

    sf::FloatRect innerRect(rect.left + borders.left, rect.top + borders.top, rect.width - borders.left - borders.right,
                            rect.height - borders.top - borders.bottom);
    innerRect.width = std::max(0.f, innerRect.width);
    innerRect.height = std::max(0.f, innerRect.height);
    // The inner corner shrinks by the widest border: radius 10 with borders of 4 and 2 gives 6,
    // and a border of 12 gives a square inner corner.
    const float widest = std::max({borders.left, borders.top, borders.right, borders.bottom});

    std::vector<sf::Vector2f> inner;
    if (borders.isEmpty())
        inner = outer;
    else
        for (const auto& point : outline(innerRect, std::max(0.f, radius - widest), segments))
            inner.push_back(point.position);

    if (hasFrame)
        addBand(triangles, inner, border, outer, border);

    if (fill.a > 0 && innerRect.width > 0.f && innerRect.height > 0.f)
    {
        const sf::Vector2f centre(innerRect.left + innerRect.width / 2.f, innerRect.top + innerRect.height / 2.f);
        for (std::size_t i = 0; i < inner.size(); ++i)
            addTriangle(triangles, centre, fill, inner[i], fill, inner[(i + 1) % inner.size()], fill);
    }

    // With a transparent frame the fill is inset, so nothing lies on the outer edge.
    const sf::Color edge = hasFrame ? border : (borders.isEmpty() ? fill : sf::Color::Transparent);
    if (smoothEdge && edge.a > 0)
    {
        // Only the alpha drops to 0; keeping the colour stops the fade from shifting towards
        // black.
        sf::Color faded = edge;
        faded.a = 0;
        addBand(triangles, outer, edge, feather, faded);
    }
}

void RoundedRectangle::appendHalo(sf::VertexArray& triangles, const sf::FloatRect& rect, float radius, float width,
                                  sf::Color color)
{
    if (rect.width <= 0.f || rect.height <= 0.f || width <= 0.f)
        return;
    triangles.setPrimitiveType(sf::Triangles);
    radius = std::clamp(radius, 0.f, std::min(rect.width, rect.height) / 2.f);
    // The outer arc is the longer one, so it sets the count: radius 10 and width 10 give 8 + 2 =
    // 10. With radius 0 the fanned normals still round the corners of the halo.
    const int segments = std::clamp(static_cast<int>((radius + width) / 2.5f) + 2, 2, 16);
    std::vector<sf::Vector2f> edge;
    std::vector<sf::Vector2f> outside;
    for (const auto& point : outline(rect, radius, segments))
    {
        edge.push_back(point.position);
        outside.push_back(point.position + point.normal * width);
    }
    sf::Color faded = color;
    faded.a = 0;
    addBand(triangles, edge, color, outside, faded);
}

}
