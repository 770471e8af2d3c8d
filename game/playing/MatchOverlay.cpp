#include "game/playing/MatchOverlay.hpp"

#include "engine/InputManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/settings/KeyNames.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/Player.hpp"
#include "game/look/CardLook.hpp"
#include "game/look/PlayerBadge.hpp"
#include "game/look/PlayerColours.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <string>

namespace Birdivane
{

namespace
{

// The start card's look: a dark green board with a cream rim, one row per player.
constexpr float cardWidth = 980.f;
// A column more for the shot power when a seat plays with a handicap.
constexpr float handicapColumn = 250.f;
constexpr float cardTitleRoom = 180.f;
constexpr float cardRowHeight = 84.f;
constexpr float cardBottomRoom = 40.f;
constexpr float cardRowIndent = 70.f;
constexpr float cardBallRadius = 22.f;
using CardLook::cream;

sf::Vector2f viewCentre(const sf::RenderTarget& target)
{
    return target.getView().getCenter();
}

sf::Text makeText(const std::string& string, const sf::Font& font, unsigned size, sf::Color fill, float outline)
{
    return CardLook::text(string, font, size, fill, outline);
}

// A key's name on one line (the keypad's names are two lines on the key caps).
std::string oneLine(std::string name)
{
    for (char& c : name)
        if (c == '\n')
            c = ' ';
    return name;
}

// How strong a computer seat plays, in a word.
std::string skillWord(SeatChoice seat)
{
    if (seat == SeatChoice::ComputerHard)
        return "hard";
    if (seat == SeatChoice::ComputerNormal)
        return "normal";
    return "easy";
}

// A player's shot power in percent, as the match options set it.
int powerPercent(const Player& player)
{
    return player.movement ? static_cast<int>(std::lround(player.movement->getShotScale() * 100.f)) : 100;
}

} // namespace

std::string MatchOverlay::shootKeys(int playerIndex)
{
    const Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    return "shoot " + oneLine(keyName(input.getBoundKey("shoot", static_cast<unsigned>(playerIndex))));
}

std::string MatchOverlay::turnKeys(int playerIndex)
{
    const Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    const unsigned player = static_cast<unsigned>(playerIndex);
    return "turn " + oneLine(keyName(input.getBoundKey("turn_left", player))) + " / " +
           oneLine(keyName(input.getBoundKey("turn_right", player)));
}

void MatchOverlay::draw(sf::RenderTarget& target, const MatchPhases& phases,
                        const std::vector<std::shared_ptr<Player>>& players, const std::string& rules,
                        const sf::Font& font)
{
    if (phases.isPaused())
    {
        dim(target);
        return;
    }
    if (phases.getPhase() == MatchPhases::StartCard)
        drawStartCard(target, players, rules, font);
    else if (phases.getPhase() == MatchPhases::Countdown)
        drawBigWord(target, std::to_string(phases.countdownNumber()), font);
    else if (phases.showsGo())
        drawBigWord(target, "Go!", font);
}

void MatchOverlay::drawStartCard(sf::RenderTarget& target, const std::vector<std::shared_ptr<Player>>& players,
                                 const std::string& rules, const sf::Font& font)
{
    dim(target);
    const sf::Vector2f centre = viewCentre(target);
    const float height = cardTitleRoom + cardRowHeight * static_cast<float>(players.size()) + cardBottomRoom;
    bool handicapped = false;
    for (const auto& player : players)
        handicapped = handicapped || powerPercent(*player) != 100;
    const float width = cardWidth + (handicapped ? handicapColumn : 0.f);
    const sf::Vector2f corner(centre.x - width * 0.5f, centre.y - height * 0.5f);

    sf::RectangleShape card(sf::Vector2f(width, height));
    card.setPosition(corner);
    card.setFillColor(CardLook::board);
    card.setOutlineColor(cream);
    card.setOutlineThickness(5.f);
    target.draw(card);

    sf::Text title = makeText("Who is who", font, 64, cream, 4.f);
    const sf::FloatRect titleBounds = title.getLocalBounds();
    title.setPosition(centre.x - titleBounds.left - titleBounds.width * 0.5f, corner.y + 30.f);
    target.draw(title);
    sf::Text rulesText = makeText(rules, font, 34, cream, 2.f);
    const sf::FloatRect rulesBounds = rulesText.getLocalBounds();
    rulesText.setPosition(centre.x - rulesBounds.left - rulesBounds.width * 0.5f, corner.y + 112.f);
    target.draw(rulesText);

    float rowTop = corner.y + cardTitleRoom;
    for (const auto& player : players)
    {
        const int index = player->movement ? player->movement->getPlayerIndex() : 0;
        const sf::Color colour = playerColour(index);
        const float middle = rowTop + cardRowHeight * 0.5f;

        PlayerBadge badge(index, font, cardBallRadius, cream);
        badge.setCentre(sf::Vector2f(corner.x + cardRowIndent, middle));
        badge.draw(target);

        // The name in the player's colour, rimmed in cream so the dark colours read on
        // the dark card too.
        const bool computer = isComputer(player->seat);
        sf::Text name = makeText(player->shownName(), font, 44, colour, 3.f);
        name.setOutlineColor(cream);
        name.setPosition(corner.x + cardRowIndent + 50.f, middle - 30.f);
        target.draw(name);
        if (handicapped)
        {
            sf::Text power = makeText(std::to_string(powerPercent(*player)) + " % power", font, 34, cream, 2.f);
            power.setPosition(corner.x + cardWidth, middle - 22.f);
            target.draw(power);
        }

        // A computer's seat has no keys to learn: it says how strong it plays instead.
        if (computer)
        {
            sf::Text plays = makeText("plays by itself, " + skillWord(player->seat), font, 34, cream, 2.f);
            plays.setPosition(corner.x + cardRowIndent + 330.f, middle - 22.f);
            target.draw(plays);
            rowTop += cardRowHeight;
            continue;
        }
        sf::Text shoot = makeText(shootKeys(index), font, 34, cream, 2.f);
        shoot.setPosition(corner.x + cardRowIndent + 330.f, middle - 22.f);
        target.draw(shoot);
        sf::Text turn = makeText(turnKeys(index), font, 34, cream, 2.f);
        turn.setPosition(corner.x + cardRowIndent + 560.f, middle - 22.f);
        target.draw(turn);
        rowTop += cardRowHeight;
    }
}

void MatchOverlay::drawBigWord(sf::RenderTarget& target, const std::string& word, const sf::Font& font)
{
    sf::Text text = makeText(word, font, 220, cream, 10.f);
    const sf::FloatRect bounds = text.getLocalBounds();
    const sf::Vector2f centre = viewCentre(target);
    text.setPosition(centre.x - bounds.left - bounds.width * 0.5f, centre.y - bounds.top - bounds.height * 0.5f);
    target.draw(text);
}

void MatchOverlay::dim(sf::RenderTarget& target)
{
    const sf::View& view = target.getView();
    sf::RectangleShape shade(view.getSize());
    shade.setPosition(view.getCenter() - view.getSize() * 0.5f);
    shade.setFillColor(sf::Color(0, 0, 0, 130));
    target.draw(shade);
}

} // namespace Birdivane
