#pragma once

#include <SFML/Graphics/View.hpp>

namespace Quarnel
{

// Whether two views show the same part of the world in the same place: a picture drawn
// through one is still right under the other.
inline bool isSameView(const sf::View& a, const sf::View& b)
{
    return a.getCenter() == b.getCenter() && a.getSize() == b.getSize() && a.getRotation() == b.getRotation() &&
           a.getViewport() == b.getViewport();
}

} // namespace Quarnel
