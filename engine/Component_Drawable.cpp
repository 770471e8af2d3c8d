/*
 * Passes layer registration to the render manager and takes a drawable's active state from its
 * owning object.
 */
#include "engine/Component_Drawable.hpp"

#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"

namespace Quarnel
{

void Component_Drawable::registerOnLayer(int layer)
{
    RenderManager::getInstance().addDrawable(this, layer);
}

bool Component_Drawable::isActive() const
{
    return gameObject->isActive();
}

} // namespace Quarnel
