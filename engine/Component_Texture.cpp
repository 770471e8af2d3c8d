/*
 * Draws one sprite that follows its object. The sprite's place and scale are written only in draw,
 * so between draws it keeps the values of the last one.
 */
#include "engine/Component_Texture.hpp"

#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"

namespace Quarnel
{

Component_Texture::Component_Texture(GameObject* owner, const std::string& textureKey, int width, int height,
                                     int layer, float offsetX, float offsetY, float scale)
    : Component_Drawable(owner),
      offset(offsetX, offsetY),
      sprite(AssetManager::getInstance().getTexture(textureKey), sf::IntRect(0, 0, width, height)),
      width(width),
      height(height),
      scale(scale)
{
    RenderManager::getInstance().addDrawable(this, layer);
}

Component_Texture::Component_Texture(GameObject* owner, const sf::Texture& texture, const sf::IntRect& textureRect,
                                     sf::Vector2f offset)
    : Component_Drawable(owner),
      offset(offset),
      sprite(texture, textureRect),
      width(textureRect.width),
      height(textureRect.height),
      scale(1.f)
{
}

bool Component_Texture::isStatic() const
{
    // Asked anew at each call, so the answer follows the object's body. The revision can stay at
    // the base class's 0, since nothing here alters the sprite's texture or rectangle after
    // construction.
    return !gameObject->getRigidBody();
}

void Component_Texture::draw()
{
    const sf::Vector2f position = gameObject->getPosition();
    // An object at (100, 50) with offset (-8, 4) puts the sprite at (92, 54).
    sprite.setPosition(position.x + offset.x, position.y + offset.y);
    sprite.setScale(scale, scale);
    RenderManager::getInstance().getTarget().draw(sprite);
}

} // namespace Quarnel
