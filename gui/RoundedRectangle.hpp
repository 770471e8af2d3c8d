#pragma once

#include "gui/Borders.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>

namespace bgui
{

// Builds the triangles of a rectangle with rounded corners and a frame, so that buttons
// and panels get their soft look without needing multisampling: the curved outer edge
// fades over one pixel, while straight edges stay crisp on whole pixel coordinates.
class RoundedRectangle
{
public:
    // Appends the frame (drawn in borderColor, between the outer edge and the rectangle
    // inset by borders) and the fill (inside the frame) to an sf::Triangles array. The
    // frame is a ring, so a translucent fill never shows the frame colour through it.
    static void append(sf::VertexArray& triangles, const sf::FloatRect& rect, float radius, const Borders& borders,
                       sf::Color fill, sf::Color border);

    // Appends a soft halo around the rounded rectangle: a band `width` wide outside its
    // edge that fades from `color` at the edge to nothing.
    static void appendHalo(sf::VertexArray& triangles, const sf::FloatRect& rect, float radius, float width,
                           sf::Color color);
};

}
