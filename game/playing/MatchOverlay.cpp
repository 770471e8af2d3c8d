#include "game/playing/MatchOverlay.hpp"

#include "engine/InputManager.hpp"
#include "game/look/CardLook.hpp"
#include "game/look/PlayerBadge.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/Player.hpp"
#include "game/settings/KeyNames.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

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
// Room under the rows for the line on pausing and leaving.
constexpr float cardBottomRoom = 100.f;
constexpr float cardRowIndent = 70.f;
constexpr float cardBallRadius = 22.f;
using CardLook::cream;

sf::Vector2f viewCentre(const sf::RenderTarget& target)
{
    return target.getView().getCenter();
}

// A key's name on one line (the keypad's names are two lines on the key caps).
std::string oneLine(std::string name)
{
    for (char& c : name)
        if (c == '\n')
            c = ' ';
    return name;
}

// Every word of the start card and the countdown, in one place.
struct StartCardWords
{
    const char* title = N_("Who is who");
    const char* shoot = N_("shoot {key}");
    const char* turn = N_("turn {left} / {right}");
    const char* computer = N_("plays by itself, {skill}");
    const char* easy = N_("easy");
    const char* normal = N_("normal");
    const char* hard = N_("hard");
    const char* go = N_("Go!");
    const char* pauseAndLeave = N_("P pauses, Escape leaves  ·  more in How to play");
};
const StartCardWords words;

// What a computer seat's row says: that it plays by itself, and how strong.
std::string playsByItself(SeatChoice seat)
{
    const char* skill = seat == SeatChoice::ComputerHard     ? words.hard
                        : seat == SeatChoice::ComputerNormal ? words.normal
                                                             : words.easy;
    return fillIn(tr(words.computer), "skill", tr(skill));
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
    return fillIn(tr(words.shoot), "key", oneLine(keyName(input.getBoundKey("shoot", static_cast<unsigned>(playerIndex)))));
}

std::string MatchOverlay::turnKeys(int playerIndex)
{
    const Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    const unsigned player = static_cast<unsigned>(playerIndex);
    return fillIn(fillIn(tr(words.turn), "left", oneLine(keyName(input.getBoundKey("turn_left", player)))), "right",
                  oneLine(keyName(input.getBoundKey("turn_right", player))));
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
        drawBigWord(target, tr(words.go), font);
}

void MatchOverlay::drawStartCard(sf::RenderTarget& target, const std::vector<std::shared_ptr<Player>>& players,
                                 const std::string& rules, const sf::Font& font)
{
    dim(target);
    // The whole card grows with the text, so its rows keep their proportions.
    const float grow = ReadingAids::current().textScale();
    const auto size = [grow](unsigned laidOut) { return static_cast<unsigned>(static_cast<float>(laidOut) * grow + 0.5f); };
    const sf::Vector2f centre = viewCentre(target);
    bool handicapped = false;
    for (const auto& player : players)
        handicapped = handicapped || powerPercent(*player) != 100;
    const float width = (cardWidth + (handicapped ? handicapColumn : 0.f)) * grow;
    const float rowHeight = cardRowHeight * grow;
    const float indent = cardRowIndent * grow;
    const float height = (cardTitleRoom + cardBottomRoom) * grow + rowHeight * static_cast<float>(players.size());
    const sf::Vector2f corner(centre.x - width * 0.5f, centre.y - height * 0.5f);

    sf::RectangleShape card(sf::Vector2f(width, height));
    card.setPosition(corner);
    card.setFillColor(CardLook::board);
    card.setOutlineColor(cream);
    card.setOutlineThickness(5.f);
    target.draw(card);

    sf::Text title = CardLook::text(tr(words.title), font, size(64), cream, 4.f);
    const sf::FloatRect titleBounds = title.getLocalBounds();
    title.setPosition(centre.x - titleBounds.left - titleBounds.width * 0.5f, corner.y + 30.f * grow);
    target.draw(title);
    sf::Text rulesText = CardLook::text(rules, font, size(34), cream, 2.f);
    // A long line of options (a tour at random, in a long language) shrinks to stay on the card.
    while (rulesText.getLocalBounds().width > width - 2.f * indent && rulesText.getCharacterSize() > 12)
        rulesText.setCharacterSize(rulesText.getCharacterSize() - 1);
    const sf::FloatRect rulesBounds = rulesText.getLocalBounds();
    rulesText.setPosition(centre.x - rulesBounds.left - rulesBounds.width * 0.5f, corner.y + 112.f * grow);
    target.draw(rulesText);

    float rowTop = corner.y + cardTitleRoom * grow;
    for (const auto& player : players)
    {
        const int index = player->movement ? player->movement->getPlayerIndex() : 0;
        const sf::Color colour = playerColour(index);
        const float middle = rowTop + rowHeight * 0.5f;
        rowTop += rowHeight;

        PlayerBadge badge(index, font, cardBallRadius * grow, cream);
        badge.setCentre(sf::Vector2f(corner.x + indent, middle));
        badge.draw(target);

        // The name in the player's colour, rimmed in cream so the dark colours read on
        // the dark card too.
        sf::Text name = CardLook::text(player->shownName(), font, size(44), colour, 3.f);
        name.setOutlineColor(cream);
        name.setPosition(corner.x + indent + 50.f * grow, middle - 30.f * grow);
        target.draw(name);
        if (handicapped)
        {
            sf::Text power = CardLook::text(fillIn(tr("{percent} % power"), "percent", std::to_string(powerPercent(*player))), font, size(34), cream, 2.f);
            power.setPosition(corner.x + cardWidth * grow, middle - 22.f * grow);
            target.draw(power);
        }

        // A computer's seat has no keys to learn: it says how strong it plays instead.
        const std::string columns[] = {isComputer(player->seat) ? playsByItself(player->seat) : shootKeys(index),
                                       isComputer(player->seat) ? std::string() : turnKeys(index)};
        const float columnLeft[] = {330.f, 560.f};
        for (std::size_t column = 0; column < 2; ++column)
        {
            sf::Text text = CardLook::text(columns[column], font, size(34), cream, 2.f);
            text.setPosition(corner.x + indent + columnLeft[column] * grow, middle - 22.f * grow);
            target.draw(text);
        }
    }

    // Under the rows, how to pause and leave, in the game's own words for the keys.
    sf::Text pauseLine = CardLook::text(tr(words.pauseAndLeave), font, size(30), cream, 2.f);
    const sf::FloatRect pauseBounds = pauseLine.getLocalBounds();
    pauseLine.setPosition(centre.x - pauseBounds.left - pauseBounds.width * 0.5f, rowTop + 20.f * grow);
    target.draw(pauseLine);
}

void MatchOverlay::drawBigWord(sf::RenderTarget& target, const std::string& word, const sf::Font& font)
{
    sf::Text text = CardLook::text(word, font, static_cast<unsigned>(220.f * ReadingAids::current().textScale() + 0.5f),
                             cream, 10.f);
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
