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

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace Birdivane
{

namespace
{

// The start card's look: a dark green board with a cream rim, one row per player.
constexpr float cardWidth = 980.f;
constexpr float cardTitleRoom = 180.f;
constexpr float cardRowHeight = 84.f;
// Room under the rows for the line on pausing and leaving.
constexpr float cardBottomRoom = 100.f;
constexpr float cardRowIndent = 70.f;
constexpr float cardBallRadius = 22.f;
// Where the name and the key columns start, from the card's left edge; a longer text
// moves the columns after it right, and the card widens to hold them.
constexpr float nameLeft = cardRowIndent + 50.f;
constexpr float columnLefts[] = {nameLeft, cardRowIndent + 330.f, cardRowIndent + 560.f};
// The least room between two columns, and between the card and the view's sides.
constexpr float columnGap = 30.f;
constexpr float viewMargin = 20.f;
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

StartCard MatchOverlay::layOutStartCard(sf::Vector2f centre, float viewWidth,
                                        const std::vector<std::shared_ptr<Player>>& players, const std::string& rules,
                                        const sf::Font& font)
{
    // The whole card grows with the text, so its rows keep their proportions.
    const float grow = ReadingAids::current().textScale();
    bool handicapped = false;
    for (const auto& player : players)
        handicapped = handicapped || powerPercent(*player) != 100;
    const float rowHeight = cardRowHeight * grow;
    const float indent = cardRowIndent * grow;
    const float gap = columnGap * grow;
    const float height = (cardTitleRoom + cardBottomRoom) * grow + rowHeight * static_cast<float>(players.size());
    // The widest a card may be: the view, less a margin each side.
    const float widest = viewWidth - 2.f * viewMargin;

    // Each row's texts, left to right: the name, the keys (or how strong a computer
    // plays) and the power of a handicapped seat.
    struct Row
    {
        int seat = 0;
        std::vector<sf::Text> columns;
    };
    std::vector<Row> rows;
    std::vector<float> columnWidths;
    // Where each column starts from the card's left edge: where the card has it, or
    // further right when a wider text before it needs the room.
    const auto columnOffsets = [&] {
        std::vector<float> offsets;
        for (std::size_t column = 0; column < columnWidths.size(); ++column)
            offsets.push_back(column == 0 ? nameLeft * grow
                                          : std::max(offsets.back() + columnWidths[column - 1] + gap,
                                                     column < std::size(columnLefts) ? columnLefts[column] * grow : 0.f));
        return offsets;
    };
    // The rows laid out at `shrink` times their size: each column as wide as its widest
    // text; the width of the rows with their indents.
    const auto layRows = [&](float shrink) {
        const auto size = [grow, shrink](unsigned laidOut) {
            return static_cast<unsigned>(static_cast<float>(laidOut) * grow * shrink + 0.5f);
        };
        rows.clear();
        columnWidths.assign(handicapped ? 4 : 3, 0.f);
        float computerWords = 0.f;
        for (const auto& player : players)
        {
            Row row;
            row.seat = player->movement ? player->movement->getPlayerIndex() : 0;
            // The name in the player's colour, rimmed in cream so the dark colours read
            // on the dark card too.
            sf::Text name = CardLook::text(player->shownName(), font, size(44), playerColour(row.seat), 3.f);
            name.setOutlineColor(cream);
            row.columns.push_back(name);
            // A computer's seat has no keys to learn: it says how strong it plays instead.
            const bool computer = isComputer(player->seat);
            row.columns.push_back(
                CardLook::text(computer ? playsByItself(player->seat) : shootKeys(row.seat), font, size(34), cream, 2.f));
            row.columns.push_back(CardLook::text(computer ? std::string() : turnKeys(row.seat), font, size(34), cream, 2.f));
            if (handicapped)
                row.columns.push_back(CardLook::text(
                    fillIn(tr("{percent} % power"), "percent", std::to_string(powerPercent(*player))), font, size(34),
                    cream, 2.f));
            for (std::size_t column = 0; column < row.columns.size(); ++column)
            {
                const sf::FloatRect bounds = row.columns[column].getLocalBounds();
                // A computer's words span both key columns.
                float& widest = computer && column == 1 ? computerWords : columnWidths[column];
                widest = std::max(widest, bounds.left + bounds.width);
            }
            rows.push_back(std::move(row));
        }
        const std::vector<float> offsets = columnOffsets();
        columnWidths[2] = std::max(columnWidths[2], offsets[1] + computerWords - offsets[2]);
        return columnOffsets().back() + columnWidths.back() + indent;
    };
    float shrink = 1.f;
    float rowsWidth = layRows(shrink);
    while (rowsWidth > widest && shrink > 0.6f)
        rowsWidth = layRows(shrink -= 0.05f);

    StartCard card;
    const float width = std::min(widest, std::max(cardWidth * grow, rowsWidth));
    const sf::Vector2f corner(centre.x - width * 0.5f, centre.y - height * 0.5f);
    card.board = sf::FloatRect(corner, sf::Vector2f(width, height));

    // A centred line no wider than the card inside its indents.
    const auto centred = [&](sf::Text line, float top) {
        while (line.getLocalBounds().width > width - 2.f * indent && line.getCharacterSize() > 12)
            line.setCharacterSize(line.getCharacterSize() - 1);
        const sf::FloatRect bounds = line.getLocalBounds();
        line.setPosition(std::round(centre.x - bounds.left - bounds.width * 0.5f), std::round(top));
        card.texts.push_back(line);
    };
    const auto size = [grow](unsigned laidOut) { return static_cast<unsigned>(static_cast<float>(laidOut) * grow + 0.5f); };
    centred(CardLook::text(tr(words.title), font, size(64), cream, 4.f), corner.y + 30.f * grow);
    // A long line of options (a tour at random, in a long language) shrinks to stay on the card.
    centred(CardLook::text(rules, font, size(34), cream, 2.f), corner.y + 112.f * grow);

    float rowTop = corner.y + cardTitleRoom * grow;
    for (Row& row : rows)
    {
        const float middle = rowTop + rowHeight * 0.5f;
        rowTop += rowHeight;
        card.badges.push_back({row.seat, sf::Vector2f(corner.x + indent, middle), cardBallRadius * grow});
        const std::vector<float> offsets = columnOffsets();
        for (std::size_t column = 0; column < row.columns.size(); ++column)
        {
            sf::Text& text = row.columns[column];
            text.setPosition(std::round(corner.x + offsets[column]),
                             std::round(middle - (column == 0 ? 30.f : 22.f) * grow * shrink));
            if (!text.getString().isEmpty())
                card.texts.push_back(text);
        }
    }

    // Under the rows, how to pause and leave, in the game's own words for the keys.
    centred(CardLook::text(tr(words.pauseAndLeave), font, size(30), cream, 2.f), rowTop + 20.f * grow);
    return card;
}

void MatchOverlay::drawStartCard(sf::RenderTarget& target, const std::vector<std::shared_ptr<Player>>& players,
                                 const std::string& rules, const sf::Font& font)
{
    dim(target);
    const StartCard card =
        layOutStartCard(viewCentre(target), target.getView().getSize().x, players, rules, font);
    sf::RectangleShape board(sf::Vector2f(card.board.width, card.board.height));
    board.setPosition(card.board.left, card.board.top);
    board.setFillColor(CardLook::board);
    board.setOutlineColor(cream);
    board.setOutlineThickness(5.f);
    target.draw(board);
    for (const StartCard::Badge& place : card.badges)
    {
        PlayerBadge badge(place.seat, font, place.radius, cream);
        badge.setCentre(place.centre);
        badge.draw(target);
    }
    for (const sf::Text& text : card.texts)
        target.draw(text);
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
