/*
 * Splits a map's path into an asset folder and a name below it, comparing resolved paths so that
 * links and dots cannot mislead the result.
 */
#include "game/courses/CoursePlace.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace Birdivane
{

bool CoursePlace::find(const std::string& mapPath, const std::string& assets, CoursePlace& place)
{
    std::error_code error;
    const fs::path map = fs::weakly_canonical(fs::absolute(mapPath, error), error);
    fs::path folder = map.parent_path();
    if (!assets.empty())
        folder = fs::weakly_canonical(fs::absolute(assets, error), error);
    else
        for (fs::path above = map.parent_path(); above.has_relative_path(); above = above.parent_path())
            if (above.filename() == "assets")
            {
                folder = above;
                break;
            }
    // Joining an empty name adds the closing separator.
    place.folder = (folder / "").string();
    const fs::path inside = map.lexically_relative(folder);
    place.file = inside.generic_string();
    // A leading ".." means the map lies outside; an empty path means no relation was found.
    return !inside.empty() && *inside.begin() != "..";
}

} // namespace Birdivane
