#pragma once

#include <string>

namespace Birdivane
{

// Where a map file given by its path is read from: the asset folder its pictures are
// looked up under, and its name inside that folder (a map may only name files under it).
// The map checker and the game's --course find it the same way.
struct CoursePlace
{
    std::string folder; // absolute, ending in a slash
    std::string file;   // relative to folder, with forward slashes

    // The place of the map at `mapPath` (made absolute from the working folder): under
    // `assets` when given, else under the nearest enclosing folder named "assets", else in
    // the map's own folder. False, with folder set, when the map is not inside that folder.
    static bool find(const std::string& mapPath, const std::string& assets, CoursePlace& place);
};

} // namespace Birdivane
