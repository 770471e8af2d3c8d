#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <vector>

namespace Quarnel
{

// One tile layer of the map: a sprite per non-empty cell, each placed relative to
// the owning object. The tiles are drawn in runs of one texture each, a handful of
// draw calls for thousands of tiles, with exactly the picture tile-by-tile drawing gives.
class Component_Layer : public Component_Drawable
{
public:
    // An empty layer of the given size in tiles.
    Component_Layer(GameObject* owner, int width, int height);

    // Appends a tile sprite (positioned relative to the owner).
    void addSprite(const sf::Sprite& sprite);

    // Draws every tile moved by the object's position and scaled by its scale.
    void draw() override;

    // Tiles never change on their own: only a new tile or the object's position or scale.
    bool isStatic() const override { return true; }

    // Counts the tiles added, so a picture made of the layer knows when it is out of date.
    unsigned long getRevision() const override { return sprites.size(); }

    // The stored tile sprites, in cell order.
    const std::vector<sf::Sprite>& getSprites() const { return sprites; }

    // The layer's size in tiles.
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    // Consecutive tiles of one texture, drawn with one call.
    struct Run
    {
        const sf::Texture* texture;
        sf::VertexArray vertices;
    };

    void rebuildRuns(sf::Vector2f scale);

    std::vector<sf::Sprite> sprites;
    int width;
    int height;
    std::vector<Run> runs;
    bool runsValid = false;
    sf::Vector2f runsScale;
};

} // namespace Quarnel
