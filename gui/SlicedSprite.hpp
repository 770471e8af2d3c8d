#pragma once

#include "gui/Borders.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

namespace bgui
{

// Stretches a texture over a widget. With margins the texture is cut in nine parts
// (corners kept at their size, edges stretched along one axis, the middle both ways),
// so a wooden button texture keeps sharp corners on buttons of any size.
class SlicedSprite
{
public:
    // Appends the textured quads, as sf::Triangles, covering area. Margins are in texture
    // pixels; they shrink evenly when the area is too small for them.
    static void append(sf::VertexArray& triangles, const sf::Texture& texture, const sf::FloatRect& area,
                       const Borders& margins, sf::Color color);

    // Draws the texture over area at once, with the texture bound for the draw call.
    static void draw(sf::RenderTarget& target, sf::RenderStates states, const sf::Texture& texture, const sf::FloatRect& area,
                     const Borders& margins, sf::Color color);
};

}
