#pragma once

#include "gui/Layout.hpp"

#include <SFML/System/Vector2.hpp>

namespace bgui
{

// A widget's position or size as two layouts, written {"100%", "100%"} or {300, 80}.
class Layout2d
{
public:
    // Both coordinates zero.
    Layout2d() = default;

    // Each coordinate its own layout; braces with two numbers or strings land here.
    Layout2d(Layout xLayout, Layout yLayout) : x(xLayout), y(yLayout) {}

    // Fixed pixel coordinates, for code that already has a vector.
    Layout2d(sf::Vector2f pixels) : x(pixels.x), y(pixels.y) {}

    // Pixel values for a parent of the given size.
    sf::Vector2f evaluate(sf::Vector2f parentSize) const { return {x.evaluate(parentSize.x), y.evaluate(parentSize.y)}; }

    Layout x;
    Layout y;
};

}
