#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/CircleShape.hpp>

namespace Birdivane
{

// The ring in a player's colour on the spot their ball starts from (and goes back to from
// the water). It belongs to the ball, so only the players taking part have one.
class Component_TeeMark : public Quarnel::Component_Drawable
{
public:
    // Ring radius and line width in pixels.
    static constexpr float Radius = 17.f;
    static constexpr float Thickness = 3.f;

    // A ring of `colour` centred on `centre`, listed on `layer` at once.
    Component_TeeMark(Quarnel::GameObject* owner, sf::Vector2f centre, sf::Color colour, int layer);

    // The ring stays where it is.
    void update(float deltaTime) override;

    // Draws the ring.
    void draw() override;

    // The ring as drawn.
    const sf::CircleShape& getRing() const { return ring; }

private:
    sf::CircleShape ring;
};

} // namespace Birdivane
