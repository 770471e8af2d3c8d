#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>

namespace Quarnel
{

// A sprite drawn at its object's position plus an offset; the object's rotation and
// scale are not applied, the component has a uniform scale of its own.
class Component_Texture : public Component_Drawable
{
public:
    // A sprite of the asset key's texture showing (0, 0, width, height); registers
    // itself on the layer at once.
    Component_Texture(GameObject* owner, const std::string& textureKey, int width, int height, int layer,
                      float offsetX, float offsetY, float scale);

    // A sprite of any texture rectangle at scale 1; the caller registers it.
    Component_Texture(GameObject* owner, const sf::Texture& texture, const sf::IntRect& textureRect,
                      sf::Vector2f offset);

    // Draws the sprite at the object's position plus the offset.
    void draw() override;

    // A picture on an object without a physics body stands still (a screen's background);
    // one with a body may be moved by it or by a mover (the car, the goal zone).
    bool isStatic() const override;

    // The sprite as last drawn.
    const sf::Sprite& getSprite() const { return sprite; }

    // Distance of the sprite's top-left corner from the object's position.
    sf::Vector2f getOffset() const { return offset; }

private:
    sf::Vector2f offset;
    sf::Sprite sprite;
    int width;
    int height;
    float scale;
};

} // namespace Quarnel
