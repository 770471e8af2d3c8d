#pragma once

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace Quarnel
{

// How the game's fixed logical picture sits in a window of any size: scaled to fit
// whole and centred, with black bars where the window's shape differs.
struct ScreenFit
{
    // The view that shows the whole logical picture inside a window of the given size.
    static sf::View letterbox(sf::Vector2f logicalSize, sf::Vector2u windowSize);

    // The size a new window gets: the logical picture's shape, at most the logical size
    // and small enough to leave room around it on the desktop.
    static sf::Vector2u windowedSize(sf::Vector2f logicalSize, sf::Vector2u desktopSize);

    // Share of the desktop a new window may take in each direction.
    static constexpr float desktopShare = 0.85f;
};

} // namespace Quarnel
