#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/CircleShape.hpp>

namespace Quarnel
{

// A textured, outlined circle (a ball). Its texture window scrolls against the
// object's movement, so the ball's pattern appears to roll as it travels.
class Component_CircleTexture : public Component_Drawable
{
public:
    // A circle whose bounding box starts at the object's position plus the offset.
    Component_CircleTexture(GameObject* owner, sf::Vector2f offset, float radius, const sf::Texture* texture,
                            float textureZoom, float outlineThickness, sf::Color outlineColor, sf::Color fillColor);

    // Rolls the texture window with the object's position and draws the circle.
    void draw() override;

    // The circle shape as last drawn.
    const sf::CircleShape& getCircle() const { return circle; }

    // Texels of the texture per pixel of the circle.
    float getTextureZoom() const { return textureZoom; }

private:
    sf::Vector2f offset;
    sf::CircleShape circle;
    int diameter;
    float textureZoom;
    float rotation = 0.f;
};

} // namespace Quarnel
