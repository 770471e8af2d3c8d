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

    // Whether the picture changes only when the owning object moves, is rescaled or turns
    // active or inactive, or when getRevision changes. Unchanging drawables at the bottom
    // of the render layers are drawn once into an off-screen picture, not every frame.
    virtual bool isStatic() const { return false; }

    // A number that changes whenever the drawable's own picture changes (for static ones).
    virtual unsigned long getRevision() const { return 0; }
};

} // namespace Quarnel
