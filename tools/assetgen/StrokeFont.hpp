#pragma once

#include "Shape.hpp"

#include <string>

// Capital letters built from thick strokes with round ends, for lettering painted into
// pictures (the studio logo). Only the letters the pictures need are drawn; others are
// left as gaps.
class StrokeFont
{
public:
    // The letters of `text` side by side from (left, top), each `width` x `height` pixels
    // with `gap` pixels between them, drawn with strokes `thickness` wide.
    static Shape text(const std::string& text, float left, float top, float width, float height, float gap,
                      float thickness);

    // Total width of `letters` letters set as by text().
    static float widthOf(int letters, float width, float gap);
};
