#include "engine/Component_CircleTexture.hpp"

#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"

#include <cmath>

namespace Quarnel
{

Component_CircleTexture::Component_CircleTexture(GameObject* owner, sf::Vector2f offset, float radius,
                                                 const sf::Texture* texture, float textureZoom,
                                                 float outlineThickness, sf::Color outlineColor, sf::Color fillColor)
    : Component_Drawable(owner),
      offset(offset),
      circle(radius, 30),
      diameter(static_cast<int>(radius * 2.f)),
      textureZoom(textureZoom)
{
    circle.setTexture(texture, false);
    circle.setOutlineThickness(outlineThickness);
    circle.setOutlineColor(outlineColor);
    circle.setFillColor(fillColor);
    circle.setOrigin(radius, radius);
    circle.setRotation(0.f);
}

void Component_CircleTexture::draw()
{
    const sf::Vector2f position = gameObject->getPosition();
    const float radius = circle.getRadius();
    circle.setPosition(position.x + offset.x + radius, position.y + offset.y + radius);

    if (circle.getFillColor().a > 0)
    {
        // The window moves against the object: d pixels of travel shift it by
        // d * zoom / 3 texels, which reads as the ball rolling over its pattern.
        const float k = textureZoom / 3.f;
        const float c = std::cos(rotation);
        const float s = std::sin(rotation);
        const float left = -k * position.x * c - k * position.y * s;
        const float top = k * position.x * s - k * position.y * c;
        const int size = static_cast<int>(static_cast<float>(diameter) * textureZoom);
        // Positions are kept finite elsewhere; the clamp only keeps a far-away object
        // from overflowing the integer window.
        auto toTexel = [](float v) {
            constexpr float limit = 1.0e9f;
            return static_cast<int>(std::fmax(-limit, std::fmin(limit, v)));
        };
        circle.setTextureRect(sf::IntRect(toTexel(left), toTexel(top), size, size));
    }

    circle.setScale(gameObject->getScale());
    RenderManager::getInstance().getTarget().draw(circle);
}

} // namespace Quarnel
