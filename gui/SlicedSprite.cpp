/*
 * Cuts a texture into a grid of three by three cells and maps each onto the matching cell of a
 * target area. append works out four cut positions per axis, once in texture pixels and once in
 * target coordinates, and addQuad turns each pair of cells into two triangles. draw wraps append
 * for a single immediate draw call.
 */
#include "gui/SlicedSprite.hpp"

#include <algorithm>

namespace bgui
{

namespace
{
void addQuad(sf::VertexArray& triangles, sf::FloatRect where, sf::FloatRect texCoords, sf::Color color)
{
    // A margin of 0 makes its row or column empty, and such cells add no vertices.
    if (where.width <= 0.f || where.height <= 0.f)
        return;
    const sf::Vertex topLeft({where.left, where.top}, color, {texCoords.left, texCoords.top});
    const sf::Vertex topRight({where.left + where.width, where.top}, color, {texCoords.left + texCoords.width, texCoords.top});
    const sf::Vertex bottomRight({where.left + where.width, where.top + where.height}, color,
                                 {texCoords.left + texCoords.width, texCoords.top + texCoords.height});
    const sf::Vertex bottomLeft({where.left, where.top + where.height}, color,
                                {texCoords.left, texCoords.top + texCoords.height});
    triangles.append(topLeft);
    triangles.append(topRight);
    triangles.append(bottomRight);
    triangles.append(topLeft);
    triangles.append(bottomRight);
    triangles.append(bottomLeft);
}
}

void SlicedSprite::append(sf::VertexArray& triangles, const sf::Texture& texture, const sf::FloatRect& area,
                          const Borders& margins, sf::Color color)
{
    triangles.setPrimitiveType(sf::Triangles);
    const sf::Vector2f textureSize(texture.getSize());
    if (textureSize.x <= 0.f || textureSize.y <= 0.f)
        return;

    // Margins may not exceed the texture, nor (drawn at texture scale) the area.
    float left = std::clamp(margins.left, 0.f, textureSize.x);
    // The left margin is served first and the right one gets what remains: on a texture 32 wide,
    // margins of 20 and 20 become 20 and 12, so the cuts never cross.
    float right = std::clamp(margins.right, 0.f, textureSize.x - left);
    float top = std::clamp(margins.top, 0.f, textureSize.y);
    float bottom = std::clamp(margins.bottom, 0.f, textureSize.y - top);
    // Both margins shrink by one factor: 10 and 10 in an area 16 wide give 0.8, so each is drawn 8
    // wide and the middle vanishes.
    const float shrinkX = left + right > area.width ? area.width / (left + right) : 1.f;
    const float shrinkY = top + bottom > area.height ? area.height / (top + bottom) : 1.f;

    // The source cuts keep the full margins; only the target cuts shrink, so a small area shows
    // whole corners scaled down.
    const float sourceX[4] = {0.f, left, textureSize.x - right, textureSize.x};
    const float sourceY[4] = {0.f, top, textureSize.y - bottom, textureSize.y};
    const float targetX[4] = {area.left, area.left + left * shrinkX, area.left + area.width - right * shrinkX,
                              area.left + area.width};
    const float targetY[4] = {area.top, area.top + top * shrinkY, area.top + area.height - bottom * shrinkY,
                              area.top + area.height};

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            addQuad(triangles,
                    {targetX[column], targetY[row], targetX[column + 1] - targetX[column], targetY[row + 1] - targetY[row]},
                    {sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]},
                    color);
}

void SlicedSprite::draw(sf::RenderTarget& target, sf::RenderStates states, const sf::Texture& texture, const sf::FloatRect& area,
                        const Borders& margins, sf::Color color)
{
    sf::VertexArray quads(sf::Triangles);
    append(quads, texture, area, margins, color);
    // append only writes texture coordinates; without the texture in the states the quads would be
    // drawn in plain colour.
    states.texture = &texture;
    target.draw(quads, states);
}

}
