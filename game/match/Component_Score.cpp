#include "game/match/Component_Score.hpp"

#include "engine/AssetManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/match/HudText.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

Component_Score::Component_Score(Quarnel::GameObject* owner, const std::string& label, int layer,
                                 sf::Vector2f position, const std::string& fontKey, unsigned characterSize)
    : Component_Drawable(owner), label(label), position(position), font(&Quarnel::AssetManager::getInstance().getFont(fontKey))
{
    styleHudText(text, *font, characterSize);
    Quarnel::RenderManager::getInstance().addDrawable(this, layer);
}

void Component_Score::update(float /*deltaTime*/)
{
    // Whole points only, cut towards zero. The bound keeps the conversion defined for
    // any float; a match earns at most a few thousand points.
    const long long points = static_cast<long long>(std::clamp(std::trunc(value), -1e15f, 1e15f));
    text.setString(label + ": " + std::to_string(points));
}

namespace
{
// The player's ball before the score: its radius and the room it takes before the text.
constexpr float iconRadius = 11.f;
constexpr float iconRoom = 32.f;
} // namespace

void Component_Score::draw()
{
    sf::RenderTarget& target = Quarnel::RenderManager::getInstance().getTarget();
    if (icon.getRadius() > 0.f)
    {
        // The ball is centred on the text's line height.
        const float lineHeight = static_cast<float>(text.getCharacterSize());
        icon.setPosition(position.x, position.y + lineHeight * 0.5f - iconRadius + 2.f);
        target.draw(icon);
        text.setPosition(position.x + iconRoom, position.y);
    }
    else
        text.setPosition(position);
    target.draw(text);
}

void Component_Score::setPlayerColour(sf::Color colour)
{
    text.setFillColor(colour);
    icon.setRadius(iconRadius);
    icon.setFillColor(colour);
    icon.setOutlineColor(sf::Color(40, 28, 16));
    icon.setOutlineThickness(2.f);
}

void Component_Score::setValue(float newValue)
{
    if (std::isfinite(newValue))
        value = newValue;
}

} // namespace Birdivane
