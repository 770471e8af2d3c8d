/*
 * Counts a match's whole seconds down by summing frame times and taking the sum's whole part off
 * the full length. Each update writes the text before it counts, and drawing places that text
 * afresh from the fixed position. Without a font the count still runs, but the text is never set
 * and the clock is not listed for drawing.
 */
#include "game/match/Component_Timer.hpp"

#include "engine/AssetManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/match/HudText.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <cmath>
#include <string>

namespace Birdivane
{

Component_Timer::Component_Timer(Quarnel::GameObject* owner, int seconds, int layer, sf::Vector2f position,
                                 const std::string& fontKey, unsigned characterSize)
    : Component_Drawable(owner),
      position(position),
      font(fontKey.empty() ? nullptr : &Quarnel::AssetManager::getInstance().getFont(fontKey)),
      initialTime(seconds),
      remainingTime(seconds)
{
    // An undrawn clock only counts.
    if (!font)
        return;
    styleHudText(text, *font, characterSize);
    Quarnel::RenderManager::getInstance().addDrawable(this, layer);
}

void Component_Timer::update(float deltaTime)
{
    if (font)
        text.setString(shown(fillIn(tr("Time: {seconds}"), "seconds", std::to_string(remainingTime))));
    // The text above is refreshed even while paused. A NaN added to the sum would stay in it until
    // a reset, and a negative frame would give time back.
    if (!running || !std::isfinite(deltaTime) || deltaTime < 0.f)
        return;

    // From 60 seconds, a sum of 0.5 leaves 60, 1.0 leaves 59 and 59.9 leaves 1; at 60 it reaches
    // 0.
    elapsed += deltaTime;
    // Compared as floats first, so that even a huge frame never converts out of range.
    if (elapsed >= static_cast<float>(initialTime))
        remainingTime = 0;
    else
        remainingTime = initialTime - static_cast<int>(elapsed);
    if (remainingTime <= 0)
    {
        remainingTime = 0;
        running = false;
    }
}

void Component_Timer::draw()
{
    // Measured on each draw, since the width changes with the words and digits.
    const sf::FloatRect bounds = text.getLocalBounds();
    const float ox = centreX ? bounds.width * 0.5f : 0.f;
    const float oy = centreY ? bounds.height * 0.5f : 0.f;
    text.setPosition(position.x - ox, position.y - oy);
    Quarnel::RenderManager::getInstance().getTarget().draw(text);
}

void Component_Timer::setCentred(bool x, bool y)
{
    centreX = x;
    centreY = y;
}

void Component_Timer::reset()
{
    remainingTime = initialTime;
    running = false;
    // A restarted clock counts from the full length again, not from where it stopped.
    elapsed = 0.f;
}

} // namespace Birdivane
