#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

class CourseMatch;

namespace Quarnel
{
class Component_Hitable;
}

// Finds where on the loaded course to put the test ball for each kind of shot, from the
// shapes the physics manager holds: nothing about the course's layout is written into
// the tests.
class ShotPlanner
{
public:
    // A place to shoot from and the way to shoot.
    struct Shot
    {
        sf::Vector2f start;  // the ball's centre
        float degrees = 0.f; // clockwise from +x
        float clear = 0.f;   // how far the ball can roll before it meets what stops the search
        bool found = false;
    };

    // A shot straight into one side of a solid rectangle.
    struct WallShot
    {
        Shot shot;
        std::string object;                     // "wall" or "block"
        const Quarnel::Component_Hitable* shape; // the solid rectangle's shape
        sf::FloatRect rectangle;                // and where it lies
        sf::Vector2f normal;     // outwards from the side shot at
        std::string side;        // "left", "right", "top" or "bottom"
    };

    explicit ShotPlanner(const CourseMatch& match);

    // The longest straight run along an axis over open ground, keeping half a tile clear
    // of everything on either side (only the goal zone, which does not change how a ball
    // rolls, may lie on the way).
    Shot longestOpenRun() const;

    // The longest straight run that keeps the ball in sand all the way, starting with the
    // ball wholly inside one bunker (axes and diagonals tried).
    Shot longestSandRun() const;

    // The same for any zone made of rectangles (the winter course's "ice"); not found
    // when the course has no such zone.
    Shot longestRunInside(const std::string& zone) const;

    // The longest run along the road, in the middle of a lane the car never drives in.
    Shot longestRoadRun() const;

    // For every side of every rectangle of the named solid objects that faces the field,
    // the spot nearest the side's middle from which a ball `gap` pixels away from it can
    // be fired straight at it, with `corridor` pixels of open ground behind the ball.
    // Ground under the shapes of the `passable` objects counts as open.
    std::vector<WallShot> shotsIntoSides(const std::vector<std::string>& objects, float gap, float corridor,
                                         const std::vector<std::string>& passable = {"goalZone"}) const;

private:
    // Whether the ball's circle at `centre` overlaps the shape (the physics' own rules).
    // A margin makes the ball that much wider for the test.
    bool touches(sf::Vector2f centre, const Quarnel::Component_Hitable& shape, float margin = 0.f) const;
    bool touchesAny(sf::Vector2f centre, const std::vector<const Quarnel::Component_Hitable*>& shapes,
                    float margin = 0.f) const;
    bool touchesAny(sf::Vector2f centre, const std::vector<sf::FloatRect>& rectangles) const;
    // Other shapes the ball can meet, leaving out those of the named objects.
    std::vector<const Quarnel::Component_Hitable*> obstaclesExcept(const std::vector<std::string>& names) const;
    bool insideCourse(sf::Vector2f centre) const;

    const CourseMatch& match;
    float radius;
    sf::FloatRect course; // the whole map on screen
};
