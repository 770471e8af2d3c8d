#pragma once

#include "engine/Component.hpp"

namespace Quarnel
{

// A component that draws itself on one render layer.
class Component_Drawable : public Component
{
public:
    using Component::Component;

    // Draws on the render target with default render states.
    virtual void draw() = 0;

    // Lists this drawable on a render layer.
    virtual void registerOnLayer(int layer);

    // Whether the owning object is active (inactive objects are not drawn).
    virtual bool isActive() const;
};

} // namespace Quarnel
