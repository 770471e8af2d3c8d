#include "game/Component_Score.hpp"

#include "engine/AssetManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/HudText.hpp"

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

void Component_Score::draw()
{
    text.setPosition(position);
    Quarnel::RenderManager::getInstance().getTarget().draw(text);
}

void Component_Score::setValue(float newValue)
{
    if (std::isfinite(newValue))
        value = newValue;
}

} // namespace Birdivane
