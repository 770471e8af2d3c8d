#pragma once

#include "gui/Widget.hpp"

#include <SFML/Graphics/Texture.hpp>

namespace bgui
{

// A display-only image, stretched over the widget (or cut in nine with TextureMargins).
// Without a set size it takes the texture's size. Without a texture it draws nothing,
// which is how a picture whose file is missing appears. The mouse passes through it.
//
// Renderer keys: Texture, TextureMargins, TextureColor (tint), Opacity.
class Picture : public Widget
{
public:
    using Ptr = std::shared_ptr<Picture>;

    // A picture of a texture (or an empty one).
    static Ptr create(std::shared_ptr<const sf::Texture> texture = nullptr);

    // "Picture", as widget files name this kind.
    const char* getWidgetType() const override { return "Picture"; }

    // Sets the image; it is stored as the renderer's "Texture".
    void setTexture(std::shared_ptr<const sf::Texture> texture);

    // The image, or an empty pointer.
    std::shared_ptr<const sf::Texture> getTexture() const;

    // The set size, or the texture's size when none was set.
    sf::Vector2f getSize() const override;

    // Pictures never take the mouse.
    bool isMouseOnWidget(sf::Vector2f localPosition) const override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
};

}
