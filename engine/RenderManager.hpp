#pragma once

#include "engine/RenderLayer.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <vector>

namespace Quarnel
{

class Component_Drawable;

// Draws every registered drawable, layer 0 first; within a layer in registration
// order. It never owns a drawable: whoever drops a drawable must clear the layers first.
class RenderManager
{
public:
    // The one render manager of the program, created on first use.
    static RenderManager& getInstance();

    // Lists a drawable on a layer (0 or more), growing the layer list as needed.
    // A negative layer throws std::out_of_range and changes nothing.
    void addDrawable(Component_Drawable* drawable, int layer);

    // Draws every active drawable of every layer.
    void draw();

    // Empties every layer; the number of layers stays.
    void clear();

    // Number of layers so far.
    std::size_t getLayerCount() const { return layers.size(); }

    // The drawables listed on a layer.
    const std::vector<Component_Drawable*>& getLayer(std::size_t layer) const { return layers.at(layer).drawables; }

    // Number of drawables listed over all layers.
    std::size_t getDrawableCount() const;

    // Where drawables draw: the game window unless a test or tool sets another target.
    sf::RenderTarget& getTarget() const;

    // Redirects drawing to another target (null restores the game window).
    void setTarget(sf::RenderTarget* target);

private:
    RenderManager() = default;

    std::vector<RenderLayer> layers;
    sf::RenderTarget* target = nullptr;
};

} // namespace Quarnel
