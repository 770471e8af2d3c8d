#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

// The course cut into its tiles, each open or blocked: a tile is blocked when any of the
// given rectangles covers part of it (touching its edge is not enough). A ball is
// narrower than a tile, so a ball can roll along any chain of open tiles.
class CourseGrid
{
public:
    // The grid over `bounds` (whole tiles of `tileSize` pixels) with the blockers marked.
    CourseGrid(const sf::FloatRect& bounds, float tileSize, const std::vector<sf::FloatRect>& blockers);

    // The tile under a point, as (column, row); outside the grid gives (-1, -1).
    sf::Vector2i tileAt(sf::Vector2f point) const;

    // Whether a tile is inside the grid and open.
    bool isOpen(sf::Vector2i tile) const;

    // For every tile, the fewest steps to one of its four neighbours that lead there from
    // `start` over open tiles; -1 where no way leads (everywhere when the start is blocked).
    std::vector<int> stepsFrom(sf::Vector2i start) const;

    // A tile's entry in a result of stepsFrom (-1 for a tile outside the grid).
    int stepsTo(const std::vector<int>& steps, sf::Vector2i tile) const;

    // The screen rectangle covered by all tiles that a result of stepsFrom reaches.
    sf::FloatRect extentOf(const std::vector<int>& steps) const;

    // Number of open tiles.
    int openCount() const;

    // Number of tile columns.
    int columns() const { return columnCount; }
    // Number of tile rows.
    int rows() const { return rowCount; }

private:
    std::size_t indexOf(sf::Vector2i tile) const;

    sf::Vector2f origin;
    float tile;
    int columnCount;
    int rowCount;
    std::vector<bool> open;
};
