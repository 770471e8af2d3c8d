#include "game/victory/TourStandingsCard.hpp"

#include "game/look/CardLook.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace Birdivane
{

namespace
{

// The card's look: the start card's dark green board with a cream rim.
constexpr float cardWidth = 1100.f;
constexpr float titleRoom = 190.f;
constexpr float rowHeight = 80.f;
constexpr float bottomRoom = 40.f;
constexpr float ballRadius = 20.f;
// Where the columns start, from the card's left edge.
constexpr float rankColumn = 50.f;
constexpr float ballColumn = 160.f;
constexpr float nameColumn = 210.f;
constexpr float courseColumn = 620.f;
constexpr float totalColumn = 860.f;
// The card stands a little above the middle, clear of the buttons' bar.
constexpr float raise = 90.f;
using CardLook::cream;

sf::Text makeText(const std::string& string, const sf::Font& font, unsigned size, sf::Color fill)
{
    return CardLook::text(string, font, size, fill, 3.f);
}

void drawCentred(sf::RenderTarget& target, sf::Text text, float centreX, float top)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setPosition(centreX - bounds.left - bounds.width * 0.5f, top);
    target.draw(text);
}

} // namespace

std::vector<TourStandingsCard::Row> TourStandingsCard::rows(const Tour& tour)
{
    std::vector<Row> lines;
    const std::vector<Tour::Score> totals = tour.totals();
    const auto& results = tour.getResults();
    for (const Tour::Score& total : totals)
    {
        Row row{total.seat, total.name, 0, FinalStandings::wholePoints(total.points), 1};
        if (!results.empty())
            for (const Tour::Score& score : results.back().scores)
                if (score.seat == total.seat)
                    row.course = FinalStandings::wholePoints(score.points);
        lines.push_back(row);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Row& a, const Row& b) { return a.total > b.total; });
    for (std::size_t i = 1; i < lines.size(); ++i)
        lines[i].rank = lines[i].total == lines[i - 1].total ? lines[i - 1].rank : static_cast<int>(i) + 1;
    return lines;
}

std::string TourStandingsCard::title(const Tour& tour)
{
    const int played = static_cast<int>(tour.getResults().size());
    const std::string name = played > 0 ? tour.getResults().back().course : tour.currentName();
    return fillIn(fillIn(fillIn(tr("Course {number} of {count}: {name}"), "number", std::to_string(played)), "count",
                         std::to_string(tour.courseCount())),
                  "name", name);
}

void TourStandingsCard::draw(sf::RenderTarget& target, const Tour& tour, const sf::Font& font)
{
    const std::vector<Row> lines = rows(tour);
    const sf::Vector2f centre = target.getView().getCenter();
    const float height = titleRoom + rowHeight * static_cast<float>(lines.size()) + bottomRoom;
    const sf::Vector2f corner(centre.x - cardWidth * 0.5f, centre.y - height * 0.5f - raise);

    sf::RectangleShape card(sf::Vector2f(cardWidth, height));
    card.setPosition(corner);
    card.setFillColor(CardLook::board);
    card.setOutlineColor(cream);
    card.setOutlineThickness(5.f);
    target.draw(card);

    drawCentred(target, makeText(title(tour), font, 54, cream), centre.x, corner.y + 24.f);
    const std::string next = tour.nextName();
    if (!next.empty())
        drawCentred(target, makeText(fillIn(tr("Next: {course}"), "course", next), font, 34, cream), centre.x, corner.y + 92.f);

    const float headTop = corner.y + titleRoom - 46.f;
    for (const auto& [column, word] : {std::make_pair(courseColumn, N_("this course")), std::make_pair(totalColumn, N_("total"))})
    {
        sf::Text head = makeText(tr(word), font, 28, cream);
        head.setPosition(corner.x + column, headTop);
        target.draw(head);
    }

    float top = corner.y + titleRoom;
    for (const Row& row : lines)
    {
        const sf::Color colour = playerColour(row.seat);
        const float middle = top + rowHeight * 0.5f;
        sf::Text rank = makeText(std::to_string(row.rank) + ".", font, 40, cream);
        rank.setPosition(corner.x + rankColumn, middle - 26.f);
        target.draw(rank);

        sf::CircleShape ball(ballRadius);
        ball.setFillColor(colour);
        ball.setOutlineColor(cream);
        ball.setOutlineThickness(3.f);
        ball.setPosition(corner.x + ballColumn - ballRadius, middle - ballRadius);
        target.draw(ball);

        const std::pair<float, std::string> cells[] = {{nameColumn, row.name},
                                                       {courseColumn, "+" + std::to_string(row.course)},
                                                       {totalColumn, std::to_string(row.total)}};
        for (const auto& [column, words] : cells)
        {
            sf::Text cell = makeText(words, font, 40, colour);
            cell.setPosition(corner.x + column, middle - 26.f);
            target.draw(cell);
        }
        top += rowHeight;
    }
}

} // namespace Birdivane
