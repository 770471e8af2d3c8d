#pragma once

#include "gui/FocusKey.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <vector>

namespace bgui
{

// Picks where a direction key moves the focus, from the places of the widgets alone, so
// any panel's layout (a column, a row, a grid, a row under a wide slider) is walked the
// way it looks. A widget counts as lying in a direction when its centre is further that
// way and, when it lies off to the side, its near edge lies further past this one's far
// edge than it lies to the side. Widgets in line (sharing some of the width for up and
// down, of the height for left and right) go before those off to the side; then the
// nearest wins, sideways distance counted double; on a tie the one straight ahead of this
// one's centre, then the earlier one in the list (reading order, when the list is in the
// panel's order). Nothing
// lies past the last widget of a row or column: the focus stops there rather than jump
// across the screen.
class FocusSearch
{
public:
    // The index of the candidate to move to from `from`, or -1 when none lies that way.
    // Press is no direction and finds nothing.
    static int next(const sf::FloatRect& from, const std::vector<sf::FloatRect>& candidates, FocusKey direction);
};

}
