#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <string>

// A shape in world terms, for tables of cases: a circle by its centre and radius, or a
// rectangle by its world box.
struct WorldShape
{
    static WorldShape circle(float centreX, float centreY, float radius)
    {
        return {true, {centreX - radius, centreY - radius, 2 * radius, 2 * radius}, radius};
    }

    static WorldShape rectangle(float left, float top, float width, float height)
    {
        return {false, {left, top, width, height}, 0.f};
    }

    bool isCircle;
    // A circle's bounding box, or the rectangle itself.
    sf::FloatRect box;
    float radius;
};
