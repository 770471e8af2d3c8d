#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>

namespace Quarnel
{

// One non-empty cell of a tile layer as it will be drawn: which tileset picture, which
// part of it, and where. A flipped tile has a mirrored (negative) texture rectangle and,
// when flipped diagonally, a quarter turn about its bottom-left corner.
struct TilePlacement
{
    std::size_t cell = 0;
    std::size_t tileset = 0;
    sf::IntRect textureRect;
    sf::Vector2f position;
    sf::Vector2f origin;
    float rotation = 0.f;
};

} // namespace Quarnel
