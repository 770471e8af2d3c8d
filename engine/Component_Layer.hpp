#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <vector>

namespace Quarnel
{

// One tile layer of the map: a sprite per non-empty cell, each placed relative to
// the owning object.
class Component_Layer : public Component_Drawable
{
public:
    // An empty layer of the given size in tiles.
    Component_Layer(GameObject* owner, int width, int height);

    // Appends a tile sprite (positioned relative to the owner).
    void addSprite(const sf::Sprite& sprite);

    // Draws every tile moved by the object's position and scaled by its scale.
    void draw() override;

    // The stored tile sprites, in cell order.
    const std::vector<sf::Sprite>& getSprites() const { return sprites; }

    // The layer's size in tiles.
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    std::vector<sf::Sprite> sprites;
    int width;
    int height;
};

} // namespace Quarnel
