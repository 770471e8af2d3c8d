#include "game/NoticeBanner.hpp"

#include "engine/AssetManager.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>

namespace Birdivane
{

namespace
{

// How the banner looks.
const sf::Color bannerColour(150, 30, 30, 220);
constexpr unsigned characterSize = 26;
// Space above the message, and as much again below it.
constexpr float margin = 20.f;

} // namespace

void NoticeBanner::setMessage(const std::string& newMessage)
{
    message = newMessage;
    // The key "" is never loaded, so this is the plain default font.
    text.setFont(Quarnel::AssetManager::getInstance().getFont(""));
    text.setString(message);
    text.setCharacterSize(characterSize);
    text.setFillColor(sf::Color::White);
}

void NoticeBanner::draw(sf::RenderWindow& window)
{
    if (message.empty())
        return;
    // The view's size is the logical picture, whatever the window's size.
    const sf::Vector2f windowSize = window.getView().getSize();
    const sf::FloatRect bounds = text.getLocalBounds();
    sf::RectangleShape banner(sf::Vector2f(windowSize.x, bounds.height + 2.f * margin));
    banner.setFillColor(bannerColour);
    text.setPosition(std::floor((windowSize.x - bounds.width) / 2.f - bounds.left), margin - bounds.top);
    window.draw(banner);
    window.draw(text);
}

} // namespace Birdivane
