#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>

namespace Birdivane
{

class Component_MovementGUI;
class Component_PlayerMovement;

// A small upright gauge beside a resting ball that fills as its shot charges, in the
// arrow's colour of the moment, framed in the player's colour. Hidden while the ball rolls
// or nothing is charged.
class Component_PowerMeter : public Quarnel::Component_Drawable
{
public:
    // Gauge size in pixels, and its gap from the ball's edge.
    static constexpr float Width = 10.f;
    static constexpr float Height = 44.f;
    static constexpr float Gap = 8.f;

    // A gauge for the owner's ball, reading the charge from `movement`, colouring the fill
    // like `arrow`, framed in `frameColour`; lists itself on `layer`.
    Component_PowerMeter(Quarnel::GameObject* owner, std::shared_ptr<Component_PlayerMovement> movement,
                         std::shared_ptr<Component_MovementGUI> arrow, sf::Color frameColour, float ballRadius,
                         int layer);

    // Nothing to do between frames: the gauge reads the charge when drawn.
    void update(float deltaTime) override;

    // Draws the gauge right of the ball while a shot charges.
    void draw() override;

    // The filled share of the gauge (0 to 1): the charge over the full charge.
    float fillRatio() const;

    // Whether the gauge shows now.
    bool isShowing() const;

private:
    std::shared_ptr<Component_PlayerMovement> movement;
    std::shared_ptr<Component_MovementGUI> arrow;
    sf::Color frameColour;
    float ballRadius;
};

} // namespace Birdivane
