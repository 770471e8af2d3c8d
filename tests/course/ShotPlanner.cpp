/*
 * Searches the course for straight shots the tests can fire. Each run search picks start spots,
 * walks the ball's centre outwards in small steps until its own test for open ground fails, and
 * keeps the longest walk. The search for shots into sides works the other way round: it begins at
 * a rectangle's side and steps back from it to find room for the ball. All of them build on the
 * same ball-against-shape tests and on an obstacle list that leaves out the objects a shot may
 * cross. Nothing is fired or moved here.
 */
#include "ShotPlanner.hpp"

#include "CourseMatch.hpp"

#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

// Runs are walked in steps this long; the ball is 28 pixels wide, so nothing is jumped.
constexpr float searchStep = 2.f;

// The centre clamped into the box is the box's nearest point to it. The comparison is strict, so a
// ball exactly flush with an edge doesn't touch: for a box ending at x = 10, a centre at x = 13
// level with it and r = 3, 9 < 9 is false.
bool circleTouchesRectangle(sf::Vector2f c, float r, const sf::FloatRect& box)
{
    const float nx = std::max(box.left, std::min(c.x, box.left + box.width));
    const float ny = std::max(box.top, std::min(c.y, box.top + box.height));
    return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) < r * r;
}

sf::Vector2f direction(float degrees)
{
    // y grows down the course, so 90 degrees points towards the bottom. Rounding leaves the cosine
    // of 90 degrees a hair off zero, so callers must not compare a component with exactly 0.
    const float a = degrees * 3.1415927f / 180.f;
    return {std::cos(a), std::sin(a)};
}

// How far the ball's centre can go from `start` along `d` with every point on the way open.
float runWhile(sf::Vector2f start, sf::Vector2f d, const std::function<bool(sf::Vector2f)>& open)
{
    // `start` itself isn't tested, so callers check it first. `open` must turn false somewhere, or
    // the walk never ends. The result is a whole number of steps: with 7 px open, 2, 4 and 6 pass,
    // 8 fails, and the run is 6.
    float run = 0.f;
    while (open(start + d * (run + searchStep)))
        run += searchStep;
    return run;
}

const Quarnel::GameObject* objectNamed(const std::string& name)
{
    return Quarnel::GameObjectManager::getInstance().getObject(name).get();
}

} // namespace

// The radius and the bounds are read once here, while obstacles are asked for anew by each search.
ShotPlanner::ShotPlanner(const CourseMatch& matchToPlan)
    : match(matchToPlan), radius(matchToPlan.ballRadius()), course(matchToPlan.bounds())
{
}

bool ShotPlanner::touches(sf::Vector2f centre, const Quarnel::Component_Hitable& shape, float margin) const
{
    if (const auto* rectangle = dynamic_cast<const Quarnel::Component_HitRectangle*>(&shape))
        return circleTouchesRectangle(centre, radius + margin, rectangle->getWorldRect());
    // Whatever isn't a rectangle is taken for a circle, so a further kind of shape needs its own
    // branch above this cast.
    const auto& circle = static_cast<const Quarnel::Component_HitCircle&>(shape);
    const sf::Vector2f d = centre - circle.getWorldCentre();
    // Unlike with rectangles, exact contact counts as touching here.
    return std::hypot(d.x, d.y) <= radius + margin + circle.getRadius();
}

bool ShotPlanner::touchesAny(sf::Vector2f centre, const std::vector<const Quarnel::Component_Hitable*>& shapes,
                             float margin) const
{
    return std::any_of(shapes.begin(), shapes.end(),
                       [&](const Quarnel::Component_Hitable* shape) { return touches(centre, *shape, margin); });
}

bool ShotPlanner::touchesAny(sf::Vector2f centre, const std::vector<sf::FloatRect>& rectangles) const
{
    return std::any_of(rectangles.begin(), rectangles.end(),
                       [&](const sf::FloatRect& box) { return circleTouchesRectangle(centre, radius, box); });
}

// Shapes are left out by the object that owns them, so naming an object drops all its shapes. A
// name without an object only adds a null entry, which matches no shape that has an owner.
std::vector<const Quarnel::Component_Hitable*> ShotPlanner::obstaclesExcept(const std::vector<std::string>& names) const
{
    std::vector<const Quarnel::GameObject*> left;
    for (const std::string& name : names)
        left.push_back(objectNamed(name));
    std::vector<const Quarnel::Component_Hitable*> result;
    for (const Quarnel::Component_Hitable* shape : match.otherActiveShapes())
        if (std::find(left.begin(), left.end(), shape->getGameObject()) == left.end())
            result.push_back(shape);
    return result;
}

// The whole ball must fit, not just its centre; lying flush with the border still counts as
// inside.
bool ShotPlanner::insideCourse(sf::Vector2f centre) const
{
    const sf::FloatRect& b = course;
    return centre.x - radius >= b.left && centre.y - radius >= b.top && centre.x + radius <= b.left + b.width &&
           centre.y + radius <= b.top + b.height;
}

ShotPlanner::Shot ShotPlanner::longestOpenRun() const
{
    const auto obstacles = obstaclesExcept({"goalZone"});
    const sf::FloatRect& b = course;
    const float tile = match.tileSize();
    // Half a tile of extra room around the ball keeps both the start and the whole run well away
    // from obstacles.
    const float margin = tile / 2.f;
    Shot best;
    for (float y = b.top + tile / 2.f; y < b.top + b.height; y += tile)
        for (float x = b.left + tile / 2.f; x < b.left + b.width; x += tile)
        {
            const sf::Vector2f start(x, y);
            if (!insideCourse(start) || touchesAny(start, obstacles, margin))
                continue;
            for (float degrees : {0.f, 90.f, 180.f, 270.f})
            {
                const sf::Vector2f d = direction(degrees);
                const float run = runWhile(start, d, [&](sf::Vector2f at) {
                    return insideCourse(at) && !touchesAny(at, obstacles, margin);
                });
                // Only a strictly longer run replaces the best, so among equals the first one
                // found stays: the topmost row, then the leftmost tile, then the smallest angle.
                if (run > best.clear)
                    best = Shot{start, degrees, run, true};
            }
        }
    return best;
}

ShotPlanner::Shot ShotPlanner::longestSandRun() const
{
    return longestRunInside("sand");
}

ShotPlanner::Shot ShotPlanner::longestRunInside(const std::string& zone) const
{
    if (!Quarnel::GameObjectManager::getInstance().getObject(zone))
        return {};
    const auto area = match.rectanglesOf(zone);
    const auto obstacles = obstaclesExcept({"goalZone", zone});
    Shot best;
    for (const sf::FloatRect& piece : area)
        for (int k = 0; k < 8; ++k)
        {
            const float degrees = 45.f * static_cast<float>(k);
            const sf::Vector2f d = direction(degrees);
            // The ball starts wholly inside, against the side it is fired away from.
            const auto along = [&](float low, float size, float dir) {
                // Diagonal components are about 0.71 and straight ones 1 or nearly 0, so half
                // separates them despite rounding. With radius 14 and a piece from 100 to 164, the
                // start is 114 when fired towards larger values, 150 towards smaller ones and 132
                // when there is no movement on this axis.
                if (dir > 0.5f)
                    return low + radius;
                if (dir < -0.5f)
                    return low + size - radius;
                return low + size / 2.f;
            };
            const sf::Vector2f start(along(piece.left, piece.width, d.x), along(piece.top, piece.height, d.y));
            if (touchesAny(start, obstacles))
                continue;
            // The run goes on while the ball touches any piece of the zone, so it crosses from one
            // piece into an adjoining one and ends only when the ball has left them all.
            const float run =
                runWhile(start, d, [&](sf::Vector2f at) { return touchesAny(at, area) && !touchesAny(at, obstacles); });
            if (run > best.clear)
                best = Shot{start, degrees, run, true};
        }
    return best;
}

ShotPlanner::Shot ShotPlanner::longestRoadRun() const
{
    const auto roads = match.rectanglesOf("road");
    // The car isn't an obstacle where it stands now; the lanes below close its whole way instead.
    const auto obstacles = obstaclesExcept({"goalZone", "road", "car"});
    // Every lane that gives the longest run; the middle one of them is taken.
    std::vector<Shot> best;
    for (const sf::FloatRect& road : roads)
    {
        const bool upright = road.height > road.width;
        // The car drives along the road: its lane is everything its rectangle covers
        // across the road, from one end of the road to the other.
        std::vector<sf::FloatRect> carLanes;
        for (const sf::FloatRect& car : match.rectanglesOf("car"))
            carLanes.push_back(upright ? sf::FloatRect(car.left, road.top, car.width, road.height)
                                       : sf::FloatRect(road.left, car.top, road.width, car.height));
        const float across0 = upright ? road.left : road.top;
        const float acrossSize = upright ? road.width : road.height;
        // The ball starts wholly on the road, a little off its end.
        const float endGap = radius + 2.f;
        // Lanes lie one pixel apart and keep the ball within the road's width: radius 14 on a road
        // from 100 to 164 gives 114 to 150.
        for (float across = across0 + radius; across <= across0 + acrossSize - radius; across += 1.f)
            for (float degrees : upright ? std::vector<float>{90.f, 270.f} : std::vector<float>{0.f, 180.f})
            {
                const sf::Vector2f d = direction(degrees);
                const float alongStart = upright ? (d.y > 0.f ? road.top + endGap : road.top + road.height - endGap)
                                                 : (d.x > 0.f ? road.left + endGap : road.left + road.width - endGap);
                const sf::Vector2f start = upright ? sf::Vector2f(across, alongStart) : sf::Vector2f(alongStart, across);
                if (touchesAny(start, obstacles) || touchesAny(start, carLanes))
                    continue;
                const float run = runWhile(start, d, [&](sf::Vector2f at) {
                    return touchesAny(at, roads) && !touchesAny(at, obstacles) && !touchesAny(at, carLanes);
                });
                // Runs are multiples of the search step, so half a pixel only absorbs rounding.
                // After runs of 100 and 100, a run of 102 empties the list and starts it again.
                if (!best.empty() && run > best.front().clear + 0.5f)
                    best.clear();
                if (best.empty() || run > best.front().clear - 0.5f)
                    best.push_back(Shot{start, degrees, run, true});
            }
    }
    // Shots are listed by road, lane and direction, so the middle entry lies away from the edges
    // of a single road's equally good lanes. Five lanes open both ways give ten entries, and entry
    // 5 is the third lane's second direction.
    return best.empty() ? Shot{} : best[best.size() / 2];
}

std::vector<ShotPlanner::WallShot> ShotPlanner::shotsIntoSides(const std::vector<std::string>& objects, float gap,
                                                               float corridor,
                                                               const std::vector<std::string>& passable) const
{
    const auto obstacles = obstaclesExcept(passable);
    std::vector<WallShot> shots;
    for (const std::string& name : objects)
        for (const Quarnel::Component_Hitable* shape : match.shapesOf(name))
        {
            const auto* rectangle = dynamic_cast<const Quarnel::Component_HitRectangle*>(shape);
            if (!rectangle)
                continue;
            const sf::FloatRect r = rectangle->getWorldRect();
            struct Side
            {
                const char* name;
                sf::Vector2f normal;
                sf::Vector2f from; // one end of the side
                sf::Vector2f to;   // the other end
            };
            const float right = r.left + r.width;
            const float bottom = r.top + r.height;
            const Side sides[] = {{"left", {-1.f, 0.f}, {r.left, r.top}, {r.left, bottom}},
                                  {"right", {1.f, 0.f}, {right, r.top}, {right, bottom}},
                                  {"top", {0.f, -1.f}, {r.left, r.top}, {right, r.top}},
                                  {"bottom", {0.f, 1.f}, {r.left, bottom}, {right, bottom}}};
            for (const Side& side : sides)
            {
                const sf::Vector2f middle = (side.from + side.to) / 2.f;
                const sf::Vector2f along = side.to - side.from;
                const float halfLength = std::hypot(along.x, along.y) / 2.f;
                const sf::Vector2f unit = along / (2.f * halfLength);
                WallShot wallShot{{}, name, shape, r, side.normal, side.name};
                // Spots from the middle outwards, alternately to either side.
                for (float offset = 0.f; offset <= halfLength - radius && !wallShot.shot.found; offset += 4.f)
                    for (float sign : {1.f, -1.f})
                    {
                        // The gap is measured from the ball's edge: gap 20 and radius 14 put the
                        // centre 34 px off the side.
                        const sf::Vector2f spot = middle + unit * (offset * sign) + side.normal * (radius + gap);
                        // The far end is tested on its own because the steps below may not land on
                        // it exactly.
                        bool open = insideCourse(spot + side.normal * corridor);
                        for (float t = 0.f; open && t <= corridor; t += searchStep)
                            open = insideCourse(spot + side.normal * t) && !touchesAny(spot + side.normal * t, obstacles);
                        if (open)
                        {
                            // Firing against the outward normal gives 0 degrees for the left side,
                            // 90 for the top, -90 for the bottom and -180 for the right.
                            const float degrees =
                                std::atan2(-side.normal.y, -side.normal.x) * 180.f / 3.1415927f;
                            wallShot.shot = Shot{spot, degrees, gap, true};
                            break;
                        }
                    }
                // Sides without an open spot are left out, so the list can be empty and callers
                // must check before taking its first entry.
                if (wallShot.shot.found)
                    shots.push_back(wallShot);
            }
        }
    return shots;
}
