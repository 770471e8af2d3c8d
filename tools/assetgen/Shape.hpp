#pragma once

#include <functional>
#include <vector>

// A 2-D region given by its signed distance (negative inside, in pixels) and a box that
// holds it. Painting code fills shapes with anti-aliased edges by turning the distance at
// each pixel centre into coverage; the box keeps painting cheap on large pictures.
class Shape
{
public:
    using Distance = std::function<float(float, float)>;

    struct Point
    {
        float x;
        float y;
    };

    Shape(Distance distance, float left, float top, float right, float bottom);

    // Signed distance of a point to the edge of the shape.
    float distance(float x, float y) const { return field(x, y); }

    float left() const { return minX; }
    float top() const { return minY; }
    float right() const { return maxX; }
    float bottom() const { return maxY; }

    // A disc.
    static Shape circle(float cx, float cy, float radius);
    // An axis-aligned ellipse (approximate distance, exact on the axes).
    static Shape ellipse(float cx, float cy, float rx, float ry);
    // A box around a centre, with corners rounded by `rounding` pixels.
    static Shape box(float cx, float cy, float halfWidth, float halfHeight, float rounding = 0.f);
    // A thick line with round ends.
    static Shape segment(float ax, float ay, float bx, float by, float thickness);
    // A thick open polyline with round joints.
    static Shape polyline(const std::vector<Point>& points, float thickness);
    // A filled polygon (any winding, may be concave).
    static Shape polygon(const std::vector<Point>& points);
    // Everything below the curve y = height(x) for x in [left, right], down to `bottom`.
    static Shape below(std::function<float(float)> height, float left, float right, float top, float bottom);

    // The union of two shapes.
    Shape united(const Shape& other) const;
    // The part of this shape that is also inside the other.
    Shape intersected(const Shape& other) const;
    // This shape with the other cut out.
    Shape subtracted(const Shape& other) const;
    // The shape grown outwards by `amount` pixels (negative shrinks it).
    Shape grown(float amount) const;
    // The shape moved by (dx, dy).
    Shape moved(float dx, float dy) const;
    // Only the rim of the shape, `thickness` pixels wide, centred on its edge.
    Shape ring(float thickness) const;

private:
    Distance field;
    float minX;
    float minY;
    float maxX;
    float maxY;
};
