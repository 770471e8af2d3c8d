/*
 * Represents a region as a function returning a signed distance, paired with a bounding box. The
 * factories build basic regions, and the operators wrap copies of those functions in a new one, so
 * a result stays valid after its operands are gone, and each sample runs the whole chain
 * underneath. Function and box have to change together, since a box that is too small would cut
 * the shape off when it is painted.
 */
#include "Shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // Projects the point onto the line and clamps to the ends, which is what rounds the caps of
    // thick lines. A segment of zero length would divide by zero, so it is treated as the point a.
    float t = lengthSquared > 0.f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.f;
    t = std::min(1.f, std::max(0.f, t));
    const float qx = ax + dx * t - px;
    const float qy = ay + dy * t - py;
    return std::sqrt(qx * qx + qy * qy);
}
struct Bounds
{
    float left;
    float top;
    float right;
    float bottom;
};

Bounds boundsOf(const std::vector<Shape::Point>& points)
{
    // Starts inside out so that the first point sets all four sides; an empty list leaves it so,
    // with left greater than right.
    Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};
    for (const Shape::Point& p : points)
    {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}
} // namespace

Shape::Shape(Distance distance, float left, float top, float right, float bottom)
    : field(std::move(distance)), minX(left), minY(top), maxX(right), maxY(bottom)
{
}

Shape Shape::circle(float cx, float cy, float radius)
{
    return Shape([=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; }, cx - radius, cy - radius,
                 cx + radius, cy + radius);
}

Shape Shape::ellipse(float cx, float cy, float rx, float ry)
{
    const float small = std::min(rx, ry);
    return Shape(
        [=](float x, float y) {
            const float u = (x - cx) / rx;
            const float v = (y - cy) / ry;
            const float k = std::sqrt(u * u + v * v);
            // Scale the normalised distance by the local radius so the edge stays about one
            // pixel soft all around, not only on the short axis.
            const float local = k > 0.f ? std::hypot(u * rx, v * ry) / k : small;
            // k is 1 on the edge. With rx = 95 and ry = 22, a point 105 right of the centre has k
            // = 105 / 95 and local = 95, giving 10. Neither radius may be zero, as both are
            // divisors.
            return (k - 1.f) * local;
        },
        cx - rx, cy - ry, cx + rx, cy + ry);
}

Shape Shape::box(float cx, float cy, float halfWidth, float halfHeight, float rounding)
{
    // A radius above half the shorter side would turn the inner box inside out, so it is capped
    // there.
    const float r = std::min(rounding, std::min(halfWidth, halfHeight));
    return Shape(
        [=](float x, float y) {
            const float qx = std::fabs(x - cx) - (halfWidth - r);
            const float qy = std::fabs(y - cy) - (halfHeight - r);
            const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
            const float inside = std::min(std::max(qx, qy), 0.f);
            return outside + inside - r;
        },
        cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
}

Shape Shape::segment(float ax, float ay, float bx, float by, float thickness)
{
    const float h = thickness * 0.5f;
    return Shape([=](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) - h; },
                 std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h, std::max(ay, by) + h);
}

Shape Shape::polyline(const std::vector<Point>& points, float thickness)
{
    const float h = thickness * 0.5f;
    const Bounds box = boundsOf(points);
    return Shape(
        [points, h](float x, float y) {
            // With fewer than two points no segment lowers this, so everything counts as outside.
            float best = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                best = std::min(best, segmentDistance(x, y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
            return best - h;
        },
        box.left - h, box.top - h, box.right + h, box.bottom + h);
}

Shape Shape::polygon(const std::vector<Point>& points)
{
    const Bounds box = boundsOf(points);
    return Shape(
        [points](float x, float y) {
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            const std::size_t n = points.size();
            for (std::size_t i = 0, j = n - 1; i < n; j = i++)
            {
                const Point& a = points[i];
                const Point& c = points[j];
                best = std::min(best, segmentDistance(x, y, a.x, a.y, c.x, c.y));
                // Each edge crossed by a ray to the right flips inside. The same strict comparison
                // for both ends counts a shared corner consistently and skips level edges, which
                // also keeps c.y - a.y from being zero.
                if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        box.left, box.top, box.right, box.bottom);
}

Shape Shape::below(std::function<float(float)> height, float left, float right, float top, float bottom)
{
    return Shape(
        [height, left, right](float x, float y) {
            const float edge = std::max(left - x, x - right);
            // Uses the vertical gap to the curve, not the shortest one, so steep slopes overstate
            // the distance. The bottom limits only the box, not the function.
            return std::max(height(x) - y, edge);
        },
        left, top, right, bottom);
}

Shape Shape::united(const Shape& other) const
{
    const Distance a = field;
    const Distance b = other.field;
    return Shape([a, b](float x, float y) { return std::min(a(x, y), b(x, y)); }, std::min(minX, other.minX),
                 std::min(minY, other.minY), std::max(maxX, other.maxX), std::max(maxY, other.maxY));
}

Shape Shape::intersected(const Shape& other) const
{
    const Distance a = field;
    const Distance b = other.field;
    return Shape([a, b](float x, float y) { return std::max(a(x, y), b(x, y)); }, std::max(minX, other.minX),
                 std::max(minY, other.minY), std::min(maxX, other.maxX), std::min(maxY, other.maxY));
}

Shape Shape::subtracted(const Shape& other) const
{
    const Distance a = field;
    const Distance b = other.field;
    return Shape([a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, minX, minY, maxX, maxY);
}

Shape Shape::grown(float amount) const
{
    const Distance a = field;
    // A negative amount shrinks only the region; the old box still holds it.
    const float grow = std::max(amount, 0.f);
    return Shape([a, amount](float x, float y) { return a(x, y) - amount; }, minX - grow, minY - grow, maxX + grow,
                 maxY + grow);
}

Shape Shape::moved(float dx, float dy) const
{
    const Distance a = field;
    return Shape([a, dx, dy](float x, float y) { return a(x - dx, y - dy); }, minX + dx, minY + dy, maxX + dx,
                 maxY + dy);
}

Shape Shape::ring(float thickness) const
{
    const Distance a = field;
    const float h = thickness * 0.5f;
    // The absolute distance is 0 on the edge and grows both ways, so thickness 11 keeps points
    // from 5.5 inside to 5.5 outside.
    return Shape([a, h](float x, float y) { return std::fabs(a(x, y)) - h; }, minX - h, minY - h, maxX + h, maxY + h);
}
