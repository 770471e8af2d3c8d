#include "game/match/Component_Score.hpp"

#include "engine/AssetManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/match/HudText.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{
// The player's badge before the score, its radius and the room it takes before the text
// as shares of the text's size, so the badge grows with the text.
constexpr float badgeRadiusShare = 1.f / 3.f;
constexpr float badgeRoomShare = 52.f / 60.f;
// The plate's margins round the ball and the text, and its rim: tight up and down, so the
// plate barely passes the wall's edge.
constexpr float plateMarginAcross = 10.f;
constexpr float plateMarginDown = 3.f;
constexpr float plateRim = 3.f;
// Dark, so the light text and the badge's cream rim stand out from it.
const sf::Color plateColour(22, 16, 10);
} // namespace

Component_Score::Component_Score(Quarnel::GameObject* owner, const std::string& label, int layer,
                                 sf::Vector2f position, const std::string& fontKey, unsigned characterSize)
    : Component_Drawable(owner),
      label(label),
      position(position),
      font(fontKey.empty() ? nullptr : &Quarnel::AssetManager::getInstance().getFont(fontKey))
{
    plate.setFillColor(plateColour);
    plate.setOutlineThickness(plateRim);
    plate.setOutlineColor(plateColour);
    // An undrawn score keeps its points only.
    if (!font)
        return;
    styleHudText(text, *font, characterSize);
    Quarnel::RenderManager::getInstance().addDrawable(this, layer);
}

void Component_Score::update(float /*deltaTime*/)
{
    if (!font)
        return;
    // Whole points only, cut towards zero. The bound keeps the conversion defined for
    // any float; a match earns at most a few thousand points.
    const long long points = static_cast<long long>(std::clamp(std::trunc(value), -1e15f, 1e15f));
    std::string line = label + ": " + std::to_string(points);
    if (tourPoints)
        line += "  " + fillIn(tr("(tour {total})"), "total", std::to_string(*tourPoints + points));
    text.setString(sf::String::fromUtf8(line.begin(), line.end()));
    layOut();
}

void Component_Score::setTourPoints(long long earlier)
{
    tourPoints = earlier;
    update(0.f);
}


void Component_Score::layOut()
{
    // First laid out from the origin: the ball centred on the text's line height, the
    // text right of it.
    const float lineHeight = static_cast<float>(text.getCharacterSize());
    if (badge)
        badge->setCentre(sf::Vector2f(lineHeight * badgeRadiusShare, lineHeight * 0.5f + 2.f));
    text.setPosition(badge ? lineHeight * badgeRoomShare : 0.f, 0.f);

    // The plate covers the ball, the text and its rim whatever the points' width, so the
    // wall's art never shows between the letters.
    sf::FloatRect area = text.getGlobalBounds();
    if (badge)
    {
        const sf::FloatRect ball = badge->getBall().getGlobalBounds();
        const float right = area.left + area.width;
        const float bottom = std::max(area.top + area.height, ball.top + ball.height);
        area.top = std::min(area.top, ball.top);
        area.left = std::min(area.left, ball.left);
        area.width = right - area.left;
        area.height = bottom - area.top;
    }
    const sf::Vector2f size(area.width + 2.f * plateMarginAcross, area.height + 2.f * plateMarginDown);
    plate.setSize(size);

    // Then moved so the plate's outer corner sits at the position.
    const float outerHeight = size.y + 2.f * plateRim;
    const float outerWidth = size.x + 2.f * plateRim;
    const sf::Vector2f corner(std::min(position.x, rightLimit - outerWidth),
                              growsUpward ? position.y - outerHeight : position.y);
    const sf::Vector2f shift =
        corner + sf::Vector2f(plateRim + plateMarginAcross - area.left, plateRim + plateMarginDown - area.top);
    plate.setPosition(corner + sf::Vector2f(plateRim, plateRim));
    if (badge)
        badge->setCentre(badge->getBall().getPosition() + shift);
    text.move(shift);
}

void Component_Score::setRightLimit(float x)
{
    if (std::isfinite(x))
        rightLimit = x;
    if (font)
        layOut();
}

void Component_Score::setGrowsUpward(bool upward)
{
    growsUpward = upward;
    if (font)
        layOut();
}

void Component_Score::draw()
{
    sf::RenderTarget& target = Quarnel::RenderManager::getInstance().getTarget();
    target.draw(plate);
    if (badge)
        badge->draw(target);
    target.draw(text);
}

void Component_Score::setPlayer(int playerIndex)
{
    if (!font)
        return;
    badge.emplace(playerIndex, *font, static_cast<float>(text.getCharacterSize()) * badgeRadiusShare,
                  sf::Color(245, 236, 208));
    plate.setOutlineColor(playerColour(playerIndex));
    layOut();
}

void Component_Score::setValue(float newValue)
{
    if (std::isfinite(newValue))
        value = newValue;
}

} // namespace Birdivane
