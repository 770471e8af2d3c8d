#pragma once

#include "Canvas.hpp"

#include <cstdint>

// Paints the pictures the menus' widget files name: the wooden plank every menu button
// is cut from.
class WidgetPainter
{
public:
    // All randomness of the widget pictures comes from this seed.
    explicit WidgetPainter(std::uint32_t seed);

    // The 320 x 80 button plank: long wavy oak grain, corners rounded by 18 pixels with a
    // dark rim, a light bevel along the top and a shade along the bottom, and nothing
    // outside the rounded corners. The widget files cut it in nine with 22-pixel
    // margins, so the corners and rim keep their size on any button.
    Canvas plank() const;

private:
    std::uint32_t seed;
};
