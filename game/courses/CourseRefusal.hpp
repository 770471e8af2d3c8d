#pragma once

#include <string>

namespace Quarnel
{
class MapError;
} // namespace Quarnel

namespace Birdivane
{

// Why the game refuses a course, in the parts a card and a banner set out differently:
// the rule the map breaks and where. Paths are written as the picker names courses,
// from the course folder ("courses/town.tmx"), never with the folder in front.
struct CourseRefusal
{
    std::string file;    // the file the fault is in, from the course folder
    int line = 0;        // its line, or 0 when unknown
    std::string element; // the part of the map at fault as messages name it (layer "ground"), or ""
    std::string rule;    // what the map breaks; "" when the course can be played

    // A map error of a file read from `folder` (which ends in a slash).
    static CourseRefusal of(const std::string& folder, const Quarnel::MapError& error);

    // A fault of the course `file` (from the course folder) found by the course check.
    static CourseRefusal of(const std::string& file, const std::string& fault);

    // The refusal on one line: "courses/town.tmx:12: layer "ground": rule".
    std::string oneLine() const;

    // The file named by `fileName`, and the line: "town.tmx:12".
    std::string where(const std::string& fileName) const;
};

} // namespace Birdivane
