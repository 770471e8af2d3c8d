#include "game/match/Component_BallMark.hpp"

#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "game/look/PlayerColours.hpp"

#include <SFML/Graphics/Font.hpp>

#include <cmath>

namespace Birdivane
{

Component_BallMark::Component_BallMark(Quarnel::GameObject* owner, int playerIndex, float ballRadius,
                                       const sf::Font& font, int layer)
    : Component_Drawable(owner), ballRadius(ballRadius),
      mark(playerMark(playerIndex), font, static_cast<unsigned>(std::lround(ballRadius * 1.4f)))
{
    mark.setFillColor(playerInk(playerIndex));
    mark.setStyle(sf::Text::Bold);
    // Centre the glyph itself on the ball, not the text's line box.
    const sf::FloatRect glyph = mark.getLocalBounds();
    mark.setOrigin(glyph.left + glyph.width * 0.5f, glyph.top + glyph.height * 0.5f);
    place();
    registerOnLayer(layer);
}

void Component_BallMark::update(float /*deltaTime*/)
{
    place();
}

void Component_BallMark::place()
{
    const sf::Vector2f corner = gameObject->getPosition();
    // A ball at a non-finite place is left where its mark was last.
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
        return;
    mark.setPosition(std::round(corner.x + ballRadius), std::round(corner.y + ballRadius));
}

void Component_BallMark::draw()
{
    place();
    Quarnel::RenderManager::getInstance().getTarget().draw(mark);
}

} // namespace Birdivane
