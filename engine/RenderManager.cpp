#include "engine/RenderManager.hpp"

#include "core/Game.hpp"
#include "engine/Component_Drawable.hpp"

#include <stdexcept>

namespace Quarnel
{

RenderManager& RenderManager::getInstance()
{
    static RenderManager instance;
    return instance;
}

void RenderManager::addDrawable(Component_Drawable* drawable, int layer)
{
    if (layer < 0)
        throw std::out_of_range("invalid vector subscript");
    if (static_cast<std::size_t>(layer) >= layers.size())
        layers.resize(static_cast<std::size_t>(layer) + 1);
    layers[static_cast<std::size_t>(layer)].drawables.push_back(drawable);
}

void RenderManager::draw()
{
    for (const RenderLayer& layer : layers)
        for (Component_Drawable* drawable : layer.drawables)
            if (drawable->isActive())
                drawable->draw();
}

void RenderManager::clear()
{
    for (RenderLayer& layer : layers)
        layer.drawables.clear();
}

std::size_t RenderManager::getDrawableCount() const
{
    std::size_t count = 0;
    for (const RenderLayer& layer : layers)
        count += layer.drawables.size();
    return count;
}

sf::RenderTarget& RenderManager::getTarget() const
{
    if (target)
        return *target;
    return Game::getInstance().window;
}

void RenderManager::setTarget(sf::RenderTarget* newTarget)
{
    target = newTarget;
}

} // namespace Quarnel
