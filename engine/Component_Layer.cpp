#include "engine/Component_Layer.hpp"

#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"

namespace Quarnel
{

Component_Layer::Component_Layer(GameObject* owner, int width, int height)
    : Component_Drawable(owner), width(width), height(height)
{
}

void Component_Layer::addSprite(const sf::Sprite& sprite)
{
    sprites.push_back(sprite);
}

void Component_Layer::draw()
{
    const sf::Vector2f position = gameObject->getPosition();
    const sf::Vector2f scale = gameObject->getScale();
    sf::RenderTarget& target = RenderManager::getInstance().getTarget();
    for (const sf::Sprite& stored : sprites)
    {
        sf::Sprite tile = stored;
        tile.setPosition(stored.getPosition() + position);
        tile.setScale(scale);
        target.draw(tile);
    }
}

} // namespace Quarnel
