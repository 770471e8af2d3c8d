/*
 * Tests two shapes for overlap and describes the contact. The entry point adds the two shape kinds
 * to pick one of three pair tests, and each test leaves hit false on a miss. The distance is an
 * overlap depth for two rectangles, but for pairs with a circle it is a length to be subtracted
 * from the radius or radii, so it must be read by pair kind.
 */
#include "physics/Contact.hpp"

#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"

#include <algorithm>
#include <cmath>

namespace Quarnel
{

namespace
{

Contact twoRectangles(const Component_HitRectangle& p, const Component_HitRectangle& q)
{
    const sf::FloatRect a = p.getWorldRect();
    const sf::FloatRect b = q.getWorldRect();
    Contact contact;

    const float dx = (b.left + b.width * 0.5f) - (a.left + a.width * 0.5f);
    // Half widths minus the distance between centres: widths 10 and 6 with centres 5 apart overlap
    // by 5 + 3 - 5 = 3.
    const float overlapX = a.width * 0.5f + b.width * 0.5f - std::fabs(dx);
    // Rectangles that merely share an edge do not hit; the negated test also turns away NaN.
    if (!(overlapX > 0.f))
        return contact;
    const float dy = (b.top + b.height * 0.5f) - (a.top + a.height * 0.5f);
    const float overlapY = a.height * 0.5f + b.height * 0.5f - std::fabs(dy);
    if (!(overlapY > 0.f))
        return contact;

    contact.hit = true;
    // The axis with the smaller overlap gives the shortest way out; equal overlaps separate
    // vertically.
    if (overlapY > overlapX)
    {
        // A negative dx means the first rectangle lies to the right, so it is pushed right; equal
        // centres push it left.
        contact.normal = sf::Vector2f(dx < 0.f ? 1.f : -1.f, 0.f);
        contact.distance = overlapX;
    }
    else
    {
        contact.normal = sf::Vector2f(0.f, dy < 0.f ? 1.f : -1.f);
        contact.distance = overlapY;
    }
    return contact;
}

// Normal points from the rectangle to the circle. A centre on or inside the rectangle
// has no nearest outside point; it is pushed out through the closest edge instead, with
// a negative distance so the penetration (radius - distance) covers the whole way out.
Contact circleAgainstRectangle(const Component_HitCircle& circle, const Component_HitRectangle& rectangle)
{
    const sf::FloatRect box = rectangle.getWorldRect();
    const float left = box.left;
    const float top = box.top;
    const float right = left + box.width;
    const float bottom = top + box.height;
    const float radius = circle.getRadius();
    const sf::Vector2f c = circle.getWorldCentre();
    Contact contact;

    // Clamping the centre to the box gives the box's nearest point, which is the centre itself
    // when that lies inside.
    const float nx = std::max(left, std::min(c.x, right));
    const float ny = std::max(top, std::min(c.y, bottom));
    const float d2 = (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny);
    if (!(radius * radius > d2))
        return contact;

    contact.hit = true;
    if (d2 > 0.f)
    {
        // A centre 3 to the right of the box with radius 5 gives distance 3 and normal (1, 0), a
        // penetration of 2.
        contact.distance = static_cast<float>(std::sqrt(static_cast<double>(d2)));
        contact.normal = sf::Vector2f(c.x - nx, c.y - ny) / contact.distance;
        return contact;
    }

    // Both arrays share the order left, right, top, bottom, and a tie keeps the earlier side. A
    // centre 2 inside the left edge with radius 5 gives distance -2, a penetration of 7.
    const float depths[4] = {c.x - left, right - c.x, c.y - top, bottom - c.y};
    const sf::Vector2f outwards[4] = {{-1.f, 0.f}, {1.f, 0.f}, {0.f, -1.f}, {0.f, 1.f}};
    int closest = 0;
    for (int side = 1; side < 4; ++side)
        if (depths[side] < depths[closest])
            closest = side;
    contact.distance = -depths[closest];
    contact.normal = outwards[closest];
    return contact;
}

// Coinciding centres have no direction between them; the first circle is then
// pushed straight up, which at least separates them in a predictable way.
Contact twoCircles(const Component_HitCircle& p, const Component_HitCircle& q)
{
    const sf::Vector2f v = p.getWorldCentre() - q.getWorldCentre();
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    Contact contact;
    contact.distance = static_cast<float>(length);
    // Circles that just touch count as a hit, unlike the other pairs.
    if (!(p.getRadius() + q.getRadius() >= contact.distance))
        return contact;
    contact.hit = true;
    contact.normal = contact.distance > 0.f ? v / contact.distance : sf::Vector2f(0.f, -1.f);
    return contact;
}

} // namespace

Contact Contact::between(const Component_Hitable& first, const Component_Hitable& second)
{
    // Rectangle is 0 and Circle is 1, so 0 and 2 are matching pairs and 1 is a mixed one.
    const int kind = first.getShapeKind() + second.getShapeKind();
    if (kind == 0)
        return twoRectangles(static_cast<const Component_HitRectangle&>(first),
                             static_cast<const Component_HitRectangle&>(second));
    if (kind == 2)
        return twoCircles(static_cast<const Component_HitCircle&>(first),
                          static_cast<const Component_HitCircle&>(second));

    if (first.getShapeKind() == Component_Hitable::Circle)
        return circleAgainstRectangle(static_cast<const Component_HitCircle&>(first),
                                      static_cast<const Component_HitRectangle&>(second));
    Contact contact = circleAgainstRectangle(static_cast<const Component_HitCircle&>(second),
                                             static_cast<const Component_HitRectangle&>(first));
    // The test was called with the shapes swapped, so its normal points from first to second and
    // has to be turned round.
    contact.normal = -contact.normal;
    return contact;
}

} // namespace Quarnel
