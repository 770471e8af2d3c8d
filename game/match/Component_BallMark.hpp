#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/Text.hpp>

namespace sf
{
class Font;
}

namespace Birdivane
{

// The player's mark written on its ball, following the ball, so a ball is known by its
// mark as well as by its colour. The ball's picture rolls under it; the mark stays upright.
class Component_BallMark : public Quarnel::Component_Drawable
{
public:
    // The mark of the player at `playerIndex` on a ball of `ballRadius`, in `font`,
    // listed on `layer` at once (the balls' own layer, after them).
    Component_BallMark(Quarnel::GameObject* owner, int playerIndex, float ballRadius, const sf::Font& font, int layer);

    // Follows the ball.
    void update(float deltaTime) override;

    void draw() override;

    // The mark as last placed.
    const sf::Text& getMark() const { return mark; }

private:
    void place();

    float ballRadius;
    sf::Text mark;
};

} // namespace Birdivane
