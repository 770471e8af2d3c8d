#include "game/playing/ReplayCaption.hpp"

#include "game/look/ReadingAids.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Birdivane
{

namespace
{

// Cream with a dark rim reads on wood and grass alike.
const sf::Color cream(245, 236, 208);
const sf::Color rim(40, 24, 10);
// The bar's length and height before the text size grows them, and the backing's margin.
constexpr float barLength = 760.f;
constexpr float barHeight = 12.f;
constexpr float margin = 12.f;
// The height the lower score plates take up from the picture's bottom edge, at normal size.
constexpr float plateRoom = 72.f;

std::string clock(float seconds)
{
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string speedName(float speed)
{
    return speed < 1.f ? "0.5x" : std::to_string(static_cast<int>(speed)) + "x";
}

sf::Text line(const std::string& string, const sf::Font& font, unsigned size, float outline)
{
    sf::Text text(shown(string), font, ReadingAids::current().scaled(size));
    text.setFillColor(cream);
    text.setOutlineColor(rim);
    text.setOutlineThickness(outline);
    return text;
}

} // namespace

std::string ReplayCaption::headline(const Shown& at)
{
    std::string text = fillIn(tr("Replay  {watched} / {length}  -  {speed}"), "watched", clock(at.seconds));
    text = fillIn(text, "length", clock(at.length));
    return fillIn(text, "speed", at.paused ? tr(std::string("Paused")) : speedName(at.speed));
}

void ReplayCaption::draw(sf::RenderTarget& target, const sf::Font& font, const Shown& at)
{
    const float grow = ReadingAids::current().textScale();
    sf::Text head = line(headline(at), font, 30, 3.f);
    sf::Text hint = line(tr(keys), font, 20, 2.f);
    const sf::FloatRect headBounds = head.getLocalBounds();
    const sf::FloatRect hintBounds = hint.getLocalBounds();
    const float length = barLength * grow;
    const float width = std::max({length, headBounds.width, hintBounds.width}) + 2.f * margin;
    const float gap = 8.f * grow;
    const float height = headBounds.height + hintBounds.height + barHeight * grow + 2.f * gap + 2.f * margin;

    // Just above the lower score plates (which grow with the text too), over a dark
    // backing so the course under it does not get in the way of reading.
    const sf::View& view = target.getView();
    const float centre = view.getCenter().x;
    const float bottom = view.getCenter().y + view.getSize().y * 0.5f - plateRoom * grow;
    sf::RectangleShape backing({width, height});
    backing.setPosition(centre - width * 0.5f, bottom - height);
    backing.setFillColor(sf::Color(20, 14, 8, 190));
    target.draw(backing);

    float top = bottom - height + margin;
    head.setPosition(centre - headBounds.left - headBounds.width * 0.5f, top - headBounds.top);
    target.draw(head);
    top += headBounds.height + gap;

    const float done = at.length > 0.f ? std::clamp(at.seconds / at.length, 0.f, 1.f) : 0.f;
    sf::RectangleShape bar({length, barHeight * grow});
    bar.setPosition(centre - length * 0.5f, top);
    bar.setFillColor(sf::Color(70, 52, 34));
    bar.setOutlineColor(rim);
    bar.setOutlineThickness(2.f);
    target.draw(bar);
    sf::RectangleShape filled({length * done, barHeight * grow});
    filled.setPosition(bar.getPosition());
    filled.setFillColor(cream);
    target.draw(filled);
    top += barHeight * grow + gap;

    hint.setPosition(centre - hintBounds.left - hintBounds.width * 0.5f, top - hintBounds.top);
    target.draw(hint);
}

} // namespace Birdivane
