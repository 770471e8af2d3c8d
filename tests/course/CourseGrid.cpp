/*
 * Lays square tiles over a rectangle and measures walking distances between them in single tile
 * steps. The constructor settles which tiles are open, and nothing changes them afterwards.
 * stepsFrom floods the open tiles and returns a flat list in indexOf order; stepsTo and extentOf
 * read it back, so the list must come from a grid with the same columns and rows.
 */
#include "CourseGrid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

// Rounding absorbs float error: 799.99 / 16 gives 50 columns, where cutting off would give 49. The
// tile size must not be zero.
CourseGrid::CourseGrid(const sf::FloatRect& bounds, float tileSize, const std::vector<sf::FloatRect>& blockers)
    : origin(bounds.left, bounds.top),
      tile(tileSize),
      columnCount(static_cast<int>(std::lround(bounds.width / tileSize))),
      rowCount(static_cast<int>(std::lround(bounds.height / tileSize))),
      open(static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount), true)
{
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
        {
            const sf::FloatRect cell(origin.x + static_cast<float>(c) * tile, origin.y + static_cast<float>(r) * tile,
                                     tile, tile);
            for (const sf::FloatRect& blocker : blockers)
                if (cell.intersects(blocker))
                    open[indexOf({c, r})] = false;
        }
}

sf::Vector2i CourseGrid::tileAt(sf::Vector2f point) const
{
    // Floor keeps points before the origin negative: 8 pixels to the left with 16-pixel tiles
    // gives -1, where a plain cast would give 0.
    const int c = static_cast<int>(std::floor((point.x - origin.x) / tile));
    const int r = static_cast<int>(std::floor((point.y - origin.y) / tile));
    if (c < 0 || r < 0 || c >= columnCount || r >= rowCount)
        return {-1, -1};
    return {c, r};
}

bool CourseGrid::isOpen(sf::Vector2i t) const
{
    return t.x >= 0 && t.y >= 0 && t.x < columnCount && t.y < rowCount && open[indexOf(t)];
}

std::vector<int> CourseGrid::stepsFrom(sf::Vector2i start) const
{
    std::vector<int> steps(open.size(), -1);
    if (!isOpen(start))
        return steps;
    std::queue<sf::Vector2i> todo;
    todo.push(start);
    steps[indexOf(start)] = 0;
    while (!todo.empty())
    {
        const sf::Vector2i at = todo.front();
        todo.pop();
        for (const sf::Vector2i step : {sf::Vector2i(1, 0), sf::Vector2i(-1, 0), sf::Vector2i(0, 1), sf::Vector2i(0, -1)})
        {
            const sf::Vector2i next = at + step;
            // The queue hands out tiles in order of distance, so the first visit is a shortest way
            // and no tile is queued twice.
            if (isOpen(next) && steps[indexOf(next)] < 0)
            {
                steps[indexOf(next)] = steps[indexOf(at)] + 1;
                todo.push(next);
            }
        }
    }
    return steps;
}

int CourseGrid::stepsTo(const std::vector<int>& steps, sf::Vector2i t) const
{
    // With 10 columns, (10, 0) would otherwise read the entry of (0, 1).
    if (t.x < 0 || t.y < 0 || t.x >= columnCount || t.y >= rowCount)
        return -1;
    return steps[indexOf(t)];
}

int CourseGrid::openCount() const
{
    return static_cast<int>(std::count(open.begin(), open.end(), true));
}

sf::FloatRect CourseGrid::extentOf(const std::vector<int>& steps) const
{
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (steps[indexOf({c, r})] >= 0)
            {
                left = std::min(left, c);
                top = std::min(top, r);
                right = std::max(right, c);
                bottom = std::max(bottom, r);
            }
    // No tile was reached, so left and top still hold their huge start values.
    if (right < 0)
        return {};
    // Both end tiles count: columns 2 to 4 at 16 pixels are 48 wide.
    return {origin.x + static_cast<float>(left) * tile, origin.y + static_cast<float>(top) * tile,
            static_cast<float>(right - left + 1) * tile, static_cast<float>(bottom - top + 1) * tile};
}

std::size_t CourseGrid::indexOf(sf::Vector2i t) const
{
    // Row by row: with 10 columns, (3, 2) is entry 23.
    return static_cast<std::size_t>(t.y) * static_cast<std::size_t>(columnCount) + static_cast<std::size_t>(t.x);
}
