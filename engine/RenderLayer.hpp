#pragma once

#include <vector>

namespace Quarnel
{

class Component_Drawable;

// One numbered layer of the painter's order: drawables listed, not owned, in the
// order they registered.
struct RenderLayer
{
    std::vector<Component_Drawable*> drawables;
};

} // namespace Quarnel
