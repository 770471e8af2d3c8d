#pragma once

#include <string>

namespace Quarnel
{

// Paths that a map names (pictures, tileset files), kept inside the asset folder: a map
// may only use files under it, so a path that is absolute or climbs out is refused.
class AssetPath
{
public:
    // Joins a path written in a map to the folder it is relative to (itself relative
    // to the asset folder, "" for the asset folder) and tidies "." and "..". Gives
    // false and a reason when the result would leave the asset folder.
    static bool resolve(const std::string& folder, const std::string& path, std::string& resolved,
                        std::string& fault);

    // The folder part of a path, with its closing slash ("" for a bare file name).
    static std::string folderOf(const std::string& path);
};

} // namespace Quarnel
