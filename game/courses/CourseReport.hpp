#pragma once

#include "game/courses/CourseRefusal.hpp"

#include <cstddef>
#include <string>

namespace Birdivane
{

// What the menu knows about one course file once it has been read.
struct CourseReport
{
    std::string file;     // the map file, relative to the course folder
    std::string name;     // the map's "name" property (cut to a line), else the file name without ".tmx"
    std::string author;   // the map's "author" property (cut to a line), "" when none
    std::string refusal;  // one line saying why the game cannot play it; "" when it can
    CourseRefusal refused; // the same in its parts, for a card to show the rule first
    std::size_t tileCount = 0; // tiles of all its tile layers, to bound the picture's cost
    unsigned pixelWidth = 0;   // the map's size in pixels
    unsigned pixelHeight = 0;
};

} // namespace Birdivane
