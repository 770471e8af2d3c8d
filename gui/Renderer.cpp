/*
 * Keeps a widget's look as named values, with a separate map for each kind, and answers a missing
 * key with the caller's fallback or an empty pointer. State lookups walk the names from
 * stateKeys() and take the first one that is set. Opacity is an ordinary number that getColor()
 * works into the alpha of the colours it returns, fallbacks included.
 */
#include "gui/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bgui
{

namespace
{
template <class Map, class Value>
Value lookUp(const Map& map, const std::string& key, const Value& fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// The keys to try for a state, most specific first.
std::vector<std::string> stateKeys(const std::string& key, Renderer::State state)
{
    switch (state)
    {
    case Renderer::State::Down:
        // A pressed look falls back to the hover look before the plain one: "TextColorDown",
        // "TextColorHover", then "TextColor".
        return {key + "Down", key + "Hover", key};
    case Renderer::State::Hover:
        return {key + "Hover", key};
    case Renderer::State::Normal:
        break;
    }
    return {key};
}
}

std::shared_ptr<Renderer> Renderer::create()
{
    return std::make_shared<Renderer>();
}

std::shared_ptr<Renderer> Renderer::clone() const
{
    return std::make_shared<Renderer>(*this);
}

void Renderer::setColor(const std::string& key, sf::Color color)
{
    m_colors[key] = color;
}

bool Renderer::hasColor(const std::string& key) const
{
    return m_colors.count(key) != 0;
}

sf::Color Renderer::getColor(const std::string& key, sf::Color fallback) const
{
    sf::Color color = lookUp(m_colors, key, fallback);
    // Clamping keeps the product within 0 to 255, so it fits the alpha byte: alpha 200 at opacity
    // 0.5 becomes 100. Only the returned copy changes, so repeated calls don't fade the stored
    // colour further.
    const float opacity = std::clamp(getNumber("Opacity", 1.f), 0.f, 1.f);
    color.a = static_cast<sf::Uint8>(std::lround(color.a * opacity));
    return color;
}

sf::Color Renderer::getStateColor(const std::string& key, State state, sf::Color fallback) const
{
    // hasColor() is asked first because getColor() can't tell a stored colour from the fallback.
    for (const auto& candidate : stateKeys(key, state))
        if (hasColor(candidate))
            return getColor(candidate, fallback);
    return getColor(key, fallback);
}

void Renderer::setNumber(const std::string& key, float value)
{
    // A NaN or infinite value is ignored, and an earlier value under the key stays.
    if (std::isfinite(value))
        m_numbers[key] = value;
}

float Renderer::getNumber(const std::string& key, float fallback) const
{
    return lookUp(m_numbers, key, fallback);
}

void Renderer::setBorders(const std::string& key, const Borders& borders)
{
    m_borders[key] = borders;
}

Borders Renderer::getBorders(const std::string& key, const Borders& fallback) const
{
    return lookUp(m_borders, key, fallback);
}

void Renderer::setTexture(const std::string& key, std::shared_ptr<const sf::Texture> texture)
{
    // An empty pointer removes the key instead of being stored.
    if (texture)
        m_textures[key] = std::move(texture);
    else
        m_textures.erase(key);
}

std::shared_ptr<const sf::Texture> Renderer::getTexture(const std::string& key) const
{
    return lookUp(m_textures, key, std::shared_ptr<const sf::Texture>());
}

std::shared_ptr<const sf::Texture> Renderer::getStateTexture(const std::string& key, State state) const
{
    for (const auto& candidate : stateKeys(key, state))
        if (auto texture = getTexture(candidate))
            return texture;
    return nullptr;
}

void Renderer::setFont(std::shared_ptr<const sf::Font> font)
{
    m_font = std::move(font);
}

}
