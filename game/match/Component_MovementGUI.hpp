#pragma once

#include "engine/Component_Drawable.hpp"
#include "game/look/ChargeColours.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <string>

namespace Birdivane
{

class Component_PlayerMovement;

// A player's aiming arrow: it sits one arrow length beyond the ball's centre, points
// where the player aims, runs from white through yellow to red as the shot charges,
// and hides while the ball rolls.
class Component_MovementGUI : public Quarnel::Component_Drawable
{
public:
    // An arrow of the texture under `textureKey` reading aim and charge from
    // `movement`, with the colours of no, half and full charge. Call init() next.
    Component_MovementGUI(Quarnel::GameObject* owner, std::shared_ptr<Component_PlayerMovement> movement,
                          const std::string& textureKey, int layer, sf::Color lowColour = ChargeColours{}.none,
                          sf::Color midColour = ChargeColours{}.half, sf::Color highColour = ChargeColours{}.full);

    // Lists the arrow on its layer and finds the ball's centre from its shape.
    void init() override;

    // Follows the ball, turns with the aim and colours by the charge.
    void update(float deltaTime) override;

    // Draws the arrow unless the ball rolls.
    void draw() override;

    // The arrow's colour for a charge `ratio` of 0 (none) to 1 (full).
    sf::Color colourFor(float ratio) const;

    // The arrow as last updated.
    const sf::Sprite& getSprite() const { return sprite; }

    // From the ball object's position to the point the arrow turns around.
    sf::Vector2f getOffset() const { return offset; }

private:
    void aim();

    std::shared_ptr<Component_PlayerMovement> movement;
    sf::Sprite sprite;
    int layer;
    sf::Vector2f offset;
    sf::Color lowColour;
    sf::Color midColour;
    sf::Color highColour;
};

} // namespace Birdivane
