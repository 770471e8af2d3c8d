#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace Birdivane
{

// One player's score and its display, "label: points" with the whole points only.
// The value grows by fractions while the ball sits in the goal zone.
class Component_Score : public Quarnel::Component_Drawable
{
public:
    // A score of 0 shown at `position` in the font under `fontKey`; lists itself on
    // the render layer at once.
    Component_Score(Quarnel::GameObject* owner, const std::string& label, int layer, sf::Vector2f position,
                    const std::string& fontKey, unsigned characterSize);

    // Refreshes the text from the current value.
    void update(float deltaTime) override;

    // Draws the text at its position.
    void draw() override;

    // The points, fractional while they grow in the goal zone.
    float getValue() const { return value; }

    // Changes the points (the zones add and scale them); a non-finite value is refused.
    void setValue(float newValue);

    // The text as last refreshed.
    const sf::Text& getText() const { return text; }

    // The name shown before the points.
    const std::string& getLabel() const { return label; }

    // Writes the score in the player's colour behind a small ball of that colour, so
    // everyone finds their own at a glance; the ball sits at the position, the text
    // right of it.
    void setPlayerColour(sf::Color colour);

    // The small ball drawn before the text (radius 0 until a colour is set).
    const sf::CircleShape& getIcon() const { return icon; }

private:
    std::string label;
    sf::Vector2f position;
    const sf::Font* font;
    float value = 0.f;
    sf::Text text;
    sf::CircleShape icon{0.f};
};

} // namespace Birdivane
