/*
 * Paints the backing rectangle, then the optional texture, then whatever Container::draw() adds,
 * so that each layer covers the one before it.
 */
#include "gui/Panel.hpp"

#include "gui/RoundedRectangle.hpp"
#include "gui/SlicedSprite.hpp"

namespace bgui
{

Panel::Ptr Panel::create(const Layout2d& size)
{
    auto panel = Ptr(new Panel());
    panel->setSize(size);
    return panel;
}

void Panel::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const Renderer& look = *getRenderer();
    const sf::Vector2f size = getSize();
    const sf::FloatRect area(0.f, 0.f, size.x, size.y);

    sf::VertexArray shapes(sf::Triangles);
    RoundedRectangle::append(shapes, area, look.getNumber("RoundedBorderRadius", 0.f), look.getBorders("Borders", Borders()),
                             look.getColor("BackgroundColor", sf::Color(235, 235, 235)),
                             look.getColor("BorderColor", sf::Color(60, 60, 60)));
    target.draw(shapes, states);

    // The background colour shows through the texture's transparent parts. getColor() has already
    // worked Opacity into the tint, so the texture fades together with the rectangle beneath it.
    if (const auto texture = look.getTexture("Texture"))
    {
        SlicedSprite::draw(target, states, *texture, area, look.getBorders("TextureMargins", Borders()),
                           look.getColor("TextureColor", sf::Color::White));
    }

    Container::draw(target, states);
}

}
