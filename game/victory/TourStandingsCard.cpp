/*
 * Shows how a tour stands as a card. The scores first become ranked lines, then a layout measured
 * from the view's own top left corner, and only the drawing step shifts that layout to where the
 * target's view lies. Nothing is kept between calls: lines, texts and places are worked out afresh
 * from the tour each time. The drawing step asks for the lines a second time to learn whose badge
 * goes at each place, so both calls must give the same order.
 */
#include "game/victory/TourStandingsCard.hpp"

#include "game/look/CardLook.hpp"
#include "game/look/PlayerBadge.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

// The card lies over the victory picture's framed panel (1200 x 380 at x 360, y 370 of its
// 1920 x 1080), square with it and below the trophy, and grows down towards the buttons'
// bar, which starts at 870, when four lines need more room than the panel has.
constexpr float cardWidth = 1200.f;
constexpr float cardTop = 370.f;
constexpr float panelHeight = 380.f;
// Measured down from the card's top: the title stands at 14, the next course at 76, the column
// headings at 126 (164 - 38), and the first line starts at 164.
constexpr float titleRoom = 164.f;
constexpr float rowHeight = 70.f;
constexpr float bottomRoom = 18.f;
constexpr float badgeRadius = 22.f;
constexpr float margin = 36.f;
constexpr unsigned rowSize = 44;
// Where the columns are, from the card's left edge: numbers end at their column's right
// edge so their digits line up under the heading.
constexpr float rankRight = 92.f;
constexpr float badgeCentre = 142.f;
constexpr float nameColumn = 192.f;
constexpr float courseRight = 880.f;
constexpr float totalRight = 1150.f;
using CardLook::cream;

sf::Text makeText(const std::string& string, const sf::Font& font, unsigned size)
{
    return CardLook::text(string, font, size, cream, 3.f);
}

// A line no wider than `width`: a long course name in a long language shrinks rather than
// leaving the card.
sf::Text fitted(const std::string& string, const sf::Font& font, unsigned size, float width)
{
    sf::Text text = makeText(string, font, size);
    // Goes down two sizes at a time (50, 48 and so on) and stops at 12, so a text that is still
    // too wide there stays too wide.
    while (text.getLocalBounds().width > width && text.getCharacterSize() > 12)
        text.setCharacterSize(text.getCharacterSize() - 2);
    return text;
}

sf::Text centred(sf::Text text, float centreX, float top)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    // Local bounds need not start at 0, so bounds.left is taken off to centre the drawn shape
    // rather than the text's origin. Whole coordinates keep SFML's glyphs sharp.
    text.setPosition(std::round(centreX - bounds.left - bounds.width * 0.5f), std::round(top));
    return text;
}

sf::Text rightAligned(sf::Text text, float right, float top)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setPosition(std::round(right - bounds.left - bounds.width), std::round(top));
    return text;
}

} // namespace

std::vector<TourStandingsCard::Row> TourStandingsCard::rows(const Tour& tour)
{
    std::vector<Row> lines;
    const std::vector<Tour::Score> totals = tour.totals();
    const auto& results = tour.getResults();
    for (const Tour::Score& total : totals)
    {
        // A player missing from the last course's scores keeps 0 in the course column, as does
        // everyone before a course has been played.
        Row row{total.seat, total.name, 0, FinalStandings::wholePoints(total.points), 1};
        if (!results.empty())
            for (const Tour::Score& score : results.back().scores)
                if (score.seat == total.seat)
                    row.course = FinalStandings::wholePoints(score.points);
        lines.push_back(row);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Row& a, const Row& b) { return a.total > b.total; });
    // Ranks compare the whole points on the card, and a tie uses up the places after it: totals 9,
    // 7, 7, 4 give ranks 1, 2, 2, 4. The lines must be sorted by now, as each looks only at the
    // one before it.
    for (std::size_t i = 1; i < lines.size(); ++i)
        lines[i].rank = lines[i].total == lines[i - 1].total ? lines[i - 1].rank : static_cast<int>(i) + 1;
    return lines;
}

std::string TourStandingsCard::title(const Tour& tour)
{
    const int played = static_cast<int>(tour.getResults().size());
    // With no result yet there is no last course to name, so the current one stands in and the
    // number shown is 0.
    const std::string name = played > 0 ? tour.getResults().back().course : tour.currentName();
    return fillIn(fillIn(fillIn(tr("Course {number} of {count}: {name}"), "number", std::to_string(played)), "count",
                         std::to_string(tour.courseCount())),
                  "name", name);
}

TourStandingsCard::Layout TourStandingsCard::layout(const Tour& tour, const sf::Font& font, sf::Vector2f viewSize)
{
    const std::vector<Row> lines = rows(tour);
    Layout placed;
    // Two lines need 164 + 140 + 18 = 322 and get the panel's 380; four need 462 and end at 832,
    // above the buttons' bar.
    const float height = std::max(panelHeight, titleRoom + rowHeight * static_cast<float>(lines.size()) + bottomRoom);
    const sf::Vector2f corner(viewSize.x * 0.5f - cardWidth * 0.5f, cardTop);
    placed.board.setSize(sf::Vector2f(cardWidth, height));
    placed.board.setPosition(corner);
    // Nearly opaque: the picture's panel rim would otherwise show through as a second frame.
    placed.board.setFillColor(sf::Color(CardLook::board.r, CardLook::board.g, CardLook::board.b, 250));
    placed.board.setOutlineColor(cream);
    placed.board.setOutlineThickness(5.f);
    const float centreX = corner.x + cardWidth * 0.5f;
    const float inside = cardWidth - 2.f * margin;

    placed.texts.push_back(centred(fitted(title(tour), font, 50, inside), centreX, corner.y + 14.f));
    const std::string next = tour.nextName();
    if (!next.empty())
        placed.texts.push_back(
            centred(fitted(fillIn(tr("Next: {course}"), "course", next), font, 34, inside), centreX, corner.y + 76.f));

    const float headTop = corner.y + titleRoom - 38.f;
    placed.texts.push_back(rightAligned(makeText(tr("this course"), font, 28), corner.x + courseRight, headTop));
    placed.texts.push_back(rightAligned(makeText(tr("total"), font, 28), corner.x + totalRight, headTop));

    float top = corner.y + titleRoom;
    for (const Row& row : lines)
    {
        const float textTop = top + (rowHeight - static_cast<float>(rowSize)) * 0.5f - 6.f;
        placed.texts.push_back(rightAligned(makeText(std::to_string(row.rank) + ".", font, rowSize), corner.x + rankRight, textTop));
        placed.badges.emplace_back(corner.x + badgeCentre, top + rowHeight * 0.5f);
        // 880 - 200 - 192 lets a name be 488 wide, which keeps 200 free before the column's right
        // edge for the course's points.
        sf::Text name = fitted(row.name, font, rowSize, courseRight - 200.f - nameColumn);
        name.setPosition(corner.x + nameColumn, textTop);
        placed.texts.push_back(name);
        placed.texts.push_back(rightAligned(makeText("+" + std::to_string(row.course), font, rowSize), corner.x + courseRight, textTop));
        placed.texts.push_back(rightAligned(makeText(std::to_string(row.total), font, rowSize), corner.x + totalRight, textTop));
        top += rowHeight;
    }
    return placed;
}

void TourStandingsCard::draw(sf::RenderTarget& target, const Tour& tour, const sf::Font& font)
{
    const sf::View& view = target.getView();
    const sf::Vector2f offset = view.getCenter() - view.getSize() * 0.5f;
    Layout placed = layout(tour, font, view.getSize());
    const std::vector<Row> lines = rows(tour);

    // The layout is this call's own, so the shift does not add up from one frame to the next. The
    // board is drawn first because whatever follows is painted over it.
    placed.board.move(offset);
    target.draw(placed.board);
    for (sf::Text& text : placed.texts)
    {
        text.move(offset);
        target.draw(text);
    }
    for (std::size_t i = 0; i < lines.size() && i < placed.badges.size(); ++i)
    {
        PlayerBadge badge(lines[i].seat, font, badgeRadius, cream);
        badge.setCentre(offset + placed.badges[i]);
        badge.draw(target);
    }
}

} // namespace Birdivane
