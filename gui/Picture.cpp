/*
 * Shows a texture kept in the renderer under "Texture" rather than in the widget, so replacing it
 * there changes both what is drawn and, without an explicit size, what getSize() reports.
 */
#include "gui/Picture.hpp"

#include "gui/SlicedSprite.hpp"

namespace bgui
{

Picture::Ptr Picture::create(std::shared_ptr<const sf::Texture> texture)
{
    auto picture = Ptr(new Picture());
    picture->setTexture(std::move(texture));
    return picture;
}

void Picture::setTexture(std::shared_ptr<const sf::Texture> texture)
{
    getRenderer()->setTexture("Texture", std::move(texture));
}

std::shared_ptr<const sf::Texture> Picture::getTexture() const
{
    return getRenderer()->getTexture("Texture");
}

sf::Vector2f Picture::getSize() const
{
    // An explicit size wins even without a texture; with neither, the picture measures 0 by 0.
    if (hasExplicitSize())
        return getLayoutSize();
    const auto texture = getTexture();
    return texture ? sf::Vector2f(texture->getSize()) : sf::Vector2f();
}

bool Picture::isMouseOnWidget(sf::Vector2f) const
{
    return false;
}

void Picture::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    // This shared pointer keeps the texture alive until drawing ends.
    const auto texture = getTexture();
    if (!texture)
        return;
    const Renderer& look = *getRenderer();
    const sf::Vector2f size = getSize();
    SlicedSprite::draw(target, states, *texture, {0.f, 0.f, size.x, size.y}, look.getBorders("TextureMargins", Borders()),
                       look.getColor("TextureColor", sf::Color::White));
}

}
