#include "game/match/Component_TeeMark.hpp"

#include "engine/RenderManager.hpp"

namespace Birdivane
{

Component_TeeMark::Component_TeeMark(Quarnel::GameObject* owner, sf::Vector2f centre, sf::Color colour, int layer)
    : Component_Drawable(owner), ring(Radius - Thickness)
{
    // A pale mown spot inside a ring of the player's colour.
    ring.setOrigin(Radius - Thickness, Radius - Thickness);
    ring.setPosition(centre);
    ring.setFillColor(sf::Color(255, 255, 255, 50));
    ring.setOutlineColor(colour);
    ring.setOutlineThickness(Thickness);
    registerOnLayer(layer);
}

void Component_TeeMark::update(float /*deltaTime*/) {}

void Component_TeeMark::draw()
{
    Quarnel::RenderManager::getInstance().getTarget().draw(ring);
}

} // namespace Birdivane
