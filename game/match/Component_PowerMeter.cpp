/*
 * Draws a ball's charge gauge straight from the movement component, keeping no charge of its own.
 * Each draw first asks whether the gauge shows, then builds its rectangles afresh around the
 * ball's current position. The fill's height and colour both come from the same clamped ratio, so
 * they agree with each other.
 */
#include "game/match/Component_PowerMeter.hpp"

#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "game/look/PowerGaugeLook.hpp"
#include "game/match/Component_MovementGUI.hpp"
#include "game/match/Component_PlayerMovement.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>

namespace Birdivane
{

Component_PowerMeter::Component_PowerMeter(Quarnel::GameObject* owner,
                                           std::shared_ptr<Component_PlayerMovement> movement,
                                           std::shared_ptr<Component_MovementGUI> arrow, sf::Color frameColour,
                                           float ballRadius, int layer)
    : Component_Drawable(owner),
      movement(std::move(movement)),
      arrow(std::move(arrow)),
      frameColour(frameColour),
      ballRadius(ballRadius)
{
    registerOnLayer(layer);
}

void Component_PowerMeter::update(float /*deltaTime*/) {}

float Component_PowerMeter::fillRatio() const
{
    // Written as a negated test so that a maximum that is not a number also gives 0, as does zero,
    // before the division.
    if (!movement || !(movement->getMaxPower() > 0.f))
        return 0.f;
    const float ratio = movement->getShownPower() / movement->getMaxPower();
    // A ratio that is not a number fails the comparison and becomes 0.
    return ratio > 0.f ? std::min(ratio, 1.f) : 0.f;
}

bool Component_PowerMeter::isShowing() const
{
    // A rolling ball keeps its charge, so the ratio alone would not hide the gauge.
    return movement && !movement->isMoving() && fillRatio() > 0.f;
}

void Component_PowerMeter::draw()
{
    if (!isShowing())
        return;
    // The ball object's position is its circle's corner; the gauge stands right of the
    // ball, centred on its height.
    const sf::Vector2f centre = gameObject->getPosition() + sf::Vector2f(ballRadius, ballRadius);
    const sf::Vector2f topLeft(centre.x + ballRadius + Gap, centre.y - Height * 0.5f);

    const PowerGaugeLook look;
    // The dark rim lies around the player's coloured edge, which lies around the backing.
    sf::RectangleShape rim(sf::Vector2f(Width + 2.f * look.edgeThickness, Height + 2.f * look.edgeThickness));
    // SFML draws a positive outline outside its rectangle, so this one is first grown by the
    // edge's thickness on every side.
    rim.setPosition(topLeft - sf::Vector2f(look.edgeThickness, look.edgeThickness));
    rim.setFillColor(sf::Color::Transparent);
    rim.setOutlineColor(look.rim);
    rim.setOutlineThickness(look.rimThickness);

    sf::RectangleShape frame(sf::Vector2f(Width, Height));
    frame.setPosition(topLeft);
    frame.setFillColor(look.backing);
    frame.setOutlineColor(frameColour);
    frame.setOutlineThickness(look.edgeThickness);

    const float ratio = fillRatio();
    sf::RectangleShape fill(sf::Vector2f(Width, Height * ratio));
    // The top moves down by the unfilled share, so the fill rises from the bottom: at 0.25 it is
    // 11 pixels high and starts 33 below the top.
    fill.setPosition(topLeft.x, topLeft.y + Height * (1.f - ratio));
    fill.setFillColor(arrow ? arrow->colourFor(ratio) : sf::Color::White);

    sf::RenderTarget& target = Quarnel::RenderManager::getInstance().getTarget();
    if (look.rimThickness > 0.f)
        target.draw(rim);
    // The backing goes first, or it would be painted over the fill.
    target.draw(frame);
    target.draw(fill);
}

} // namespace Birdivane
