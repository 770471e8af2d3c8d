#include "engine/Component_Layer.hpp"

#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"

#include <cstdlib>

namespace Quarnel
{

namespace
{

// How far inside a tile's edges its texture coordinates stop, in texels.
constexpr float texelInset = 1.f / 16.f;

} // namespace

Component_Layer::Component_Layer(GameObject* owner, int width, int height)
    : Component_Drawable(owner), width(width), height(height)
{
}

void Component_Layer::addSprite(const sf::Sprite& sprite)
{
    sprites.push_back(sprite);
    runsValid = false;
}

void Component_Layer::rebuildRuns(sf::Vector2f scale)
{
    runs.clear();
    for (const sf::Sprite& stored : sprites)
    {
        // Each tile takes the object's scale about its own origin, as a sprite would;
        // the object's position is added when drawing.
        sf::Sprite tile = stored;
        tile.setScale(scale);
        const sf::Transform& transform = tile.getTransform();
        const sf::IntRect rect = tile.getTextureRect();
        const float w = static_cast<float>(std::abs(rect.width));
        const float h = static_cast<float>(std::abs(rect.height));
        // The texture coordinates stop a sixteenth of a texel inside the tile's edges. A
        // scaled picture can put a tile's edge on a pixel's centre (at 1366 x 768 the
        // picture is 1365 pixels wide, 91 for every 128, so every fourth edge lies on
        // one); that pixel samples the edge itself, and the least rounding takes its
        // colour from the next tile of the tileset picture: a line of sand through
        // water. Unscaled, and at whole-number scales below eight, every pixel samples the
        // texel it did; at other scales only a pixel within a sixteenth of a texel of a
        // texel's edge may take its neighbour in the same tile.
        const float insetX = rect.width < 0 ? -texelInset : texelInset;
        const float insetY = rect.height < 0 ? -texelInset : texelInset;
        const float left = static_cast<float>(rect.left) + insetX;
        const float top = static_cast<float>(rect.top) + insetY;
        const float right = static_cast<float>(rect.left + rect.width) - insetX;
        const float bottom = static_cast<float>(rect.top + rect.height) - insetY;

        if (runs.empty() || runs.back().texture != tile.getTexture())
            runs.push_back({tile.getTexture(), sf::VertexArray(sf::Triangles)});
        sf::VertexArray& vertices = runs.back().vertices;
        const sf::Color colour = tile.getColor();
        const sf::Vertex corners[4] = {
            sf::Vertex(transform.transformPoint(0.f, 0.f), colour, sf::Vector2f(left, top)),
            sf::Vertex(transform.transformPoint(w, 0.f), colour, sf::Vector2f(right, top)),
            sf::Vertex(transform.transformPoint(w, h), colour, sf::Vector2f(right, bottom)),
            sf::Vertex(transform.transformPoint(0.f, h), colour, sf::Vector2f(left, bottom))};
        for (int index : {0, 1, 2, 0, 2, 3})
            vertices.append(corners[index]);
    }
    runsScale = scale;
    runsValid = true;
}

void Component_Layer::draw()
{
    const sf::Vector2f scale = gameObject->getScale();
    if (!runsValid || scale != runsScale)
        rebuildRuns(scale);

    sf::RenderStates states;
    states.transform.translate(gameObject->getPosition());
    sf::RenderTarget& target = RenderManager::getInstance().getTarget();
    for (const Run& run : runs)
    {
        states.texture = run.texture;
        target.draw(run.vertices, states);
    }
}

} // namespace Quarnel
