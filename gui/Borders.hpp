#pragma once

namespace bgui
{

// Widths of the four sides of a frame (borders, padding, texture margins), in pixels.
struct Borders
{
    // No width on any side.
    Borders() = default;

    // The same width on all four sides.
    explicit Borders(float all) : left(all), top(all), right(all), bottom(all) {}

    // One width for the left and right sides, one for top and bottom.
    Borders(float horizontal, float vertical) : left(horizontal), top(vertical), right(horizontal), bottom(vertical) {}

    // Each side on its own, in the order the widget files write them.
    Borders(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    // True when every side is zero.
    bool isEmpty() const { return left <= 0.f && top <= 0.f && right <= 0.f && bottom <= 0.f; }

    // Frames are equal when all four sides are.
    bool operator==(const Borders& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }

    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
};

}
