#include "game/match/Component_MovementGUI.hpp"

#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"

#include <algorithm>

namespace Birdivane
{

namespace
{

// One channel of a blend of two colours, cut towards zero.
sf::Uint8 blend(sf::Uint8 first, float firstShare, sf::Uint8 second, float secondShare)
{
    const float mixed = static_cast<float>(first) * firstShare + static_cast<float>(second) * secondShare;
    return static_cast<sf::Uint8>(std::clamp(mixed, 0.f, 255.f));
}

sf::Color blend(sf::Color first, float firstShare, sf::Color second, float secondShare)
{
    return sf::Color(blend(first.r, firstShare, second.r, secondShare),
                     blend(first.g, firstShare, second.g, secondShare),
                     blend(first.b, firstShare, second.b, secondShare), 255);
}

} // namespace

Component_MovementGUI::Component_MovementGUI(Quarnel::GameObject* owner,
                                             std::shared_ptr<Component_PlayerMovement> movement,
                                             const std::string& textureKey, int layer, sf::Color lowColour,
                                             sf::Color midColour, sf::Color highColour)
    : Component_Drawable(owner),
      movement(std::move(movement)),
      sprite(Quarnel::AssetManager::getInstance().getTexture(textureKey)),
      layer(layer),
      lowColour(lowColour),
      midColour(midColour),
      highColour(highColour)
{
}

void Component_MovementGUI::init()
{
    registerOnLayer(layer);

    // The arrow's base sits one arrow length beyond the turning point, centred on
    // the aiming line.
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(-bounds.width, bounds.height * 0.5f);

    // The ball object's position is its shape's corner; the arrow turns around the
    // shape's centre.
    if (const auto circle = gameObject->getComponent<Quarnel::Component_HitCircle>())
    {
        const float radius = circle->getRadius();
        offset = sf::Vector2f(radius, radius);
    }
    else if (const auto rectangle = gameObject->getComponent<Quarnel::Component_HitRectangle>())
    {
        const sf::FloatRect rect = rectangle->getRect();
        offset = sf::Vector2f(rect.width * 0.5f, rect.height * 0.5f);
    }
}

void Component_MovementGUI::update(float /*deltaTime*/)
{
    sprite.setPosition(gameObject->getPosition() + offset);
    sprite.setScale(gameObject->getScale());
    aim();
}

void Component_MovementGUI::aim()
{
    if (!movement)
        return;
    sprite.setRotation(movement->getShownAngle());
    const float maxPower = movement->getMaxPower();
    sprite.setColor(colourFor(maxPower > 0.f ? movement->getShownPower() / maxPower : 0.f));
}

void Component_MovementGUI::draw()
{
    if (movement && movement->isMoving())
        return;
    // Aimed again as drawn: a driver may show this machine's presses after the update.
    aim();
    Quarnel::RenderManager::getInstance().getTarget().draw(sprite);
}

sf::Color Component_MovementGUI::colourFor(float ratio) const
{
    // Outside 0..1 (or not a number) the blend would leave the colour range.
    const float r = ratio > 0.f ? std::min(ratio, 1.f) : 0.f;
    if (r < 0.5f)
        return blend(lowColour, 1.f - 2.f * r, midColour, 2.f * r);
    return blend(highColour, 2.f * r - 1.f, midColour, 2.f - 2.f * r);
}

} // namespace Birdivane
