#pragma once

#include "engine/BakedLayers.hpp"
#include "engine/RenderLayer.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <vector>

namespace Quarnel
{

class Component_Drawable;
class GameObject;

// Draws every registered drawable, layer 0 first; within a layer in registration
// order. It never owns a drawable: whoever drops a drawable must clear the layers first.
// The unchanging drawables at the bottom (tile layers, backgrounds) are drawn once into
// an off-screen picture that is copied to the target each frame, with the same pixels.
class RenderManager
{
public:
    // The one render manager of the program, created on first use.
    static RenderManager& getInstance();

    // Lists a drawable on a layer (0 or more), growing the layer list as needed.
    // A negative layer throws std::out_of_range and changes nothing.
    void addDrawable(Component_Drawable* drawable, int layer);

    // Draws every active drawable of every layer. The target must have been cleared to
    // the backdrop colour just before (the frame loop does so).
    void draw();

    // Empties every layer; the number of layers stays.
    void clear();

    // Takes every drawable of one object off the layers (a screen being left takes its
    // background away, so it is not drawn under the next screen).
    void removeDrawablesOf(const GameObject* owner);

    // The colour the target is cleared to before each frame (opaque black by default).
    void setBackdrop(sf::Color colour) { backdrop = colour; }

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

    // The longest run of unchanging drawables from the bottom, in drawing order.
    std::vector<Component_Drawable*> bottomRun() const;

    // Draws the run into the off-screen picture unless it already shows it; false when
    // no picture can be made.
    bool bake(const std::vector<Component_Drawable*>& run, sf::RenderTarget& onto);

    std::vector<RenderLayer> layers;
    sf::RenderTarget* target = nullptr;
    sf::Color backdrop = sf::Color(0, 0, 0, 255);
    // Changes whenever a drawable is listed or unlisted.
    unsigned long listing = 0;
    BakedLayers baked;
};

} // namespace Quarnel
