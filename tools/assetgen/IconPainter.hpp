#pragma once

#include "Canvas.hpp"

#include <string>

// The game's mark for desktops and software centres: a white ball on a wooden tee with a
// red flag behind it, on a green disc. It is drawn from one list of plain shapes, so the
// pictures at every size and the scalable SVG show the same mark; the shapes are few and
// bold so that it still reads at 64 px.
class IconPainter
{
public:
    // The mark as a square picture of `size` pixels.
    static Canvas picture(int size);
    // The mark as the text of an SVG file, drawn on a 256 x 256 view box.
    static std::string svg();
};
