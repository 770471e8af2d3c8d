#pragma once

#include "gui/Widget.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace bgui
{

// The ring that shows which widget has the keyboard and gamepad focus: a bright band a
// little outside the widget, edged in dark on both sides and wrapped in a soft glow, so
// it reads on light wood, on dark panels and on cream rims alike. A widget's look may
// choose the band's colour ("FocusColor").
class FocusOutline
{
public:
    // The band's colour when the widget's look names none: a sky blue that none of the
    // menus' wood, greens, creams or the chosen course's gold rim comes near, so the
    // focus is never mistaken for a choice.
    static const sf::Color defaultColor;

    // How far the band keeps off the widget, and how wide it, its dark edges and the
    // glow around them are.
    static constexpr float gap = 6.f;
    static constexpr float bandWidth = 6.f;
    static constexpr float edgeWidth = 2.f;
    static constexpr float glowWidth = 12.f;

    // Draws the ring around the widget's focus area, in the root's coordinates.
    static void draw(sf::RenderTarget& target, const sf::RenderStates& states, const Widget& widget);
};

}
