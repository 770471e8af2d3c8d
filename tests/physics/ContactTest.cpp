/*
 * Checks collision results against values worked out by hand. Tables of shape pairs feed one
 * parameterised test, which puts each shape on an object of its own, asks for the contact and
 * compares hit, distance and normal. A separate test covers where a shape ends up from its owner's
 * position, its local offset and the owner's scale. The y axis points down throughout, so a normal
 * of (0, -1) means up.
 */
#include "engine/GameObject.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Contact.hpp"
#include "tests/physics/CaseName.hpp"
#include "tests/physics/WorldShape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Quarnel;

namespace
{

// Places an object at the shape's corner and gives it the shape with no local offset.
std::shared_ptr<Component_Hitable> makeShape(GameObject& owner, const WorldShape& shape)
{
    // A circle is placed by the corner of the square around it and not by its centre: with radius
    // 5 and its corner at (291, 40), its centre is (296, 45).
    owner.setPosition(shape.box.left, shape.box.top);
    if (shape.isCircle)
        return std::make_shared<Component_HitCircle>(&owner, shape.radius, sf::Vector2f(), false);
    return std::make_shared<Component_HitRectangle>(&owner, sf::FloatRect(0, 0, shape.box.width, shape.box.height),
                                                    false);
}

// What the distance means depends on the kinds of shape: the depth of the overlap for two
// rectangles, the way from the centre to the nearest point of the rectangle for a circle against
// one, and the way between the centres for two circles.
struct Pair
{
    const char* what;
    WorldShape p, q;
    bool hit;
    float distance;
    sf::Vector2f normal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Pair& c, std::ostream* out)
{
    *out << c.what;
}

// Empty, as it only carries the parameter. The three suites below share it and so run the same
// test body.
class OverlapTest : public ::testing::TestWithParam<Pair>
{
};

// The test of a pair: hit or not, and on a hit the distance and the unit normal that
// points from the second shape towards the first.
TEST_P(OverlapTest, GivesTheHandComputedContact)
{
    const Pair& c = GetParam();
    // Each shape needs its own owner, because placing a shape moves the object it belongs to. The
    // owners are declared before the shapes and so outlive them.
    GameObject ownerP, ownerQ;
    const auto p = makeShape(ownerP, c.p);
    const auto q = makeShape(ownerQ, c.q);

    const Contact contact = Contact::between(*p, *q);

    // Stops here on a mismatch, since the values below mean something only on a hit. For a pair
    // that misses, the distance of 0 and the empty normal in the tables are fillers and are not
    // compared.
    ASSERT_EQ(contact.hit, c.hit);
    if (!c.hit)
        return;
    EXPECT_NEAR(contact.distance, c.distance, 1e-4f);
    EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-4f);
}

// Both parts of a unit vector along the diagonal, about 0.7071, since 0.5 + 0.5 = 1.
const float h = std::sqrt(0.5f);

// Rectangles part along the axis with the smaller overlap. With corners at (8, 1) and (0, 0) and
// sides of 10, they overlap by 2 in x and 9 in y, so the distance is 2 and the normal points along
// x. Equal overlaps go to the vertical axis, and equal centres push the first shape up. Sides that
// merely touch are no hit.
INSTANTIATE_TEST_SUITE_P(
    TwoRectangles, OverlapTest,
    ::testing::Values(
        Pair{"overlapping_from_the_left", WorldShape::rectangle(0, 0, 10, 10), WorldShape::rectangle(8, 0, 10, 10), true,
             2, {-1, 0}},
        Pair{"overlapping_from_the_right", WorldShape::rectangle(8, 1, 10, 10), WorldShape::rectangle(0, 0, 10, 10),
             true, 2, {1, 0}},
        Pair{"overlapping_from_below", WorldShape::rectangle(0, 7, 10, 10), WorldShape::rectangle(1, 0, 10, 10), true,
             3, {0, 1}},
        Pair{"equal_overlaps_separate_vertically", WorldShape::rectangle(0, 0, 10, 10),
             WorldShape::rectangle(8, 8, 10, 10), true, 2, {0, -1}},
        Pair{"equal_centres_push_up", WorldShape::rectangle(0, 0, 10, 10), WorldShape::rectangle(0, 0, 10, 10), true,
             10, {0, -1}},
        Pair{"touching_sides_miss", WorldShape::rectangle(0, 0, 10, 10), WorldShape::rectangle(10, 0, 10, 10), false,
             0, {}},
        Pair{"touching_top_and_bottom_miss", WorldShape::rectangle(0, 0, 10, 10), WorldShape::rectangle(3, -10, 4, 10),
             false, 0, {}},
        Pair{"apart_miss", WorldShape::rectangle(0, 0, 10, 10), WorldShape::rectangle(30, 30, 10, 10), false, 0, {}}),
    CaseName());

// The nearest point of the rectangle decides. From (13, 13) the corner (10, 10) is sqrt(18), about
// 4.24, away, which is less than the radius of 5 and a hit; from (14, 14) it is about 5.66 and a
// miss. A distance equal to the radius misses too. A centre at (8, 5) inside is 2 from the right
// edge and 5 from the top, hence -2 and a normal to the right.
INSTANTIATE_TEST_SUITE_P(
    CircleAndRectangle, OverlapTest,
    ::testing::Values(
        Pair{"touching_an_edge_misses", WorldShape::circle(15, 5, 5), WorldShape::rectangle(0, 0, 10, 10), false, 0, {}},
        Pair{"into_the_right_edge", WorldShape::circle(14, 5, 5), WorldShape::rectangle(0, 0, 10, 10), true, 4, {1, 0}},
        Pair{"into_the_top_edge", WorldShape::circle(5, -2, 5), WorldShape::rectangle(0, 0, 10, 10), true, 2, {0, -1}},
        Pair{"into_a_corner", WorldShape::circle(13, 13, 5), WorldShape::rectangle(0, 0, 10, 10), true,
             std::sqrt(18.f), {h, h}},
        Pair{"near_a_corner_misses", WorldShape::circle(14, 14, 5), WorldShape::rectangle(0, 0, 10, 10), false, 0, {}},
        Pair{"rectangle_first_turns_the_normal", WorldShape::rectangle(0, 0, 10, 10), WorldShape::circle(14, 5, 5),
             true, 4, {-1, 0}},
        // Centre on or inside: out through the nearest edge, the depth as a negative distance.
        Pair{"centre_on_the_right_edge", WorldShape::circle(10, 5, 5), WorldShape::rectangle(0, 0, 10, 10), true, 0,
             {1, 0}},
        Pair{"centre_inside_near_the_right", WorldShape::circle(8, 5, 5), WorldShape::rectangle(0, 0, 10, 10), true,
             -2, {1, 0}},
        Pair{"centre_inside_near_the_top", WorldShape::circle(5, 1, 5), WorldShape::rectangle(0, 0, 10, 10), true, -1,
             {0, -1}},
        Pair{"centre_inside_near_the_bottom", WorldShape::circle(40, 27, 5), WorldShape::rectangle(0, 0, 100, 30),
             true, -3, {0, 1}},
        Pair{"centre_inside_near_the_left", WorldShape::circle(1, 15, 5), WorldShape::rectangle(0, 0, 100, 30), true,
             -1, {-1, 0}},
        Pair{"centre_inside_rectangle_first", WorldShape::rectangle(0, 0, 10, 10), WorldShape::circle(8, 5, 5), true,
             -2, {-1, 0}}),
    CaseName());

// Unlike the other pairs, circles that just touch do hit: a distance of 10 equals 5 + 5. In the
// diagonal case the centres are 3 and 4 apart, so the distance is 5 and the normal (3/5, 4/5).
// Coinciding centres give no direction, so up is the fixed choice.
INSTANTIATE_TEST_SUITE_P(
    TwoCircles, OverlapTest,
    ::testing::Values(
        Pair{"touching_counts", WorldShape::circle(10, 0, 5), WorldShape::circle(0, 0, 5), true, 10, {1, 0}},
        Pair{"just_apart_misses", WorldShape::circle(10.01f, 0, 5), WorldShape::circle(0, 0, 5), false, 0, {}},
        Pair{"diagonal", WorldShape::circle(3, 4, 3), WorldShape::circle(0, 0, 3), true, 5, {0.6f, 0.8f}},
        Pair{"different_radii", WorldShape::circle(0, 0, 2), WorldShape::circle(0, 9, 8), true, 9, {0, -1}},
        Pair{"coinciding_centres_push_the_first_up", WorldShape::circle(7, 7, 4), WorldShape::circle(7, 7, 6), true,
             0, {0, -1}}),
    CaseName());

// Shapes sit at the owner's position plus their local offset, and a circle keeps its
// radius when its owner is scaled.
TEST(ShapePlacement, LocalOffsetsAndScaleInEveryTest)
{
    GameObject wallObject, other;
    wallObject.setPosition(100.f, 40.f);
    // The owner at (100, 40) and the offset (200, 0) put the wall at x 300 to 350 and y 40 to 60.
    const Component_HitRectangle wall(&wallObject, sf::FloatRect(200.f, 0.f, 50.f, 20.f), false);
    EXPECT_EQ(wall.getWorldPosition(), sf::Vector2f(300.f, 40.f));

    struct Case
    {
        const char* what;
        WorldShape shape;
        bool hit;
    };
    // The circle at 297 reaches 302 and the one at 294 only 299. The one at 125 lies within 100 to
    // 150, where the wall would be if its offset were ignored. A rectangle from 280 that is 21
    // wide overlaps by 1; at 20 wide it only touches and misses.
    const Case cases[] = {
        {"circle reaching x 300", WorldShape::circle(297, 50, 5), true},
        {"circle short of x 300", WorldShape::circle(294, 50, 5), false},
        {"circle where the wall would be without its offset", WorldShape::circle(125, 50, 5), false},
        {"rectangle reaching x 300", WorldShape::rectangle(280, 40, 21, 10), true},
        {"rectangle touching x 300", WorldShape::rectangle(280, 40, 20, 10), false},
        {"rectangle under y 40", WorldShape::rectangle(310, 30, 10, 10), false},
    };
    for (const Case& c : cases)
    {
        // One owner serves all the cases: each call moves it to the new place, and the previous
        // shape is gone by then.
        const auto shape = makeShape(other, c.shape);
        EXPECT_EQ(Contact::between(*shape, wall).hit, c.hit) << c.what;
        // Whether two shapes hit must not depend on which is given first.
        EXPECT_EQ(Contact::between(wall, *shape).hit, c.hit) << c.what << " (wall first)";
    }

    GameObject ballObject;
    ballObject.setPosition(0.f, 0.f);
    // Here the offset places the circle while the owner stays at the origin. The centre (296, 45)
    // is 4 from the wall, within the radius of 5.
    const Component_HitCircle ball(&ballObject, 5.f, sf::Vector2f(291.f, 40.f), false);
    EXPECT_EQ(ball.getWorldPosition(), sf::Vector2f(291.f, 40.f));
    EXPECT_TRUE(Contact::between(ball, wall).hit) << "centre (296, 45) reaches into x 300";
    ballObject.setScale(3.f, 3.f);
    // Moved so that the two readings differ: from the centre (292, 45) a radius of 5 reaches 297
    // and misses, while one scaled to 15 would reach 307 and hit.
    ballObject.setPosition(-4.f, 0.f);
    EXPECT_FALSE(Contact::between(ball, wall).hit) << "centre (292, 45): a scaled owner does not grow the circle";
}

} // namespace
