#pragma once

#include "game/online/CourseFiles.hpp"

#include <cstdint>
#include <string>

namespace Birdivane
{

// A course as files on a disk and as they travel: the host gathers a course's map and the
// tilesets and pictures it names (only files inside its course folder, within the bounds
// the game reads a course by); a joiner checks what it received with the game's own course
// check and keeps it in a folder of its own, named by the map's content hash.
class CourseBundle
{
public:
    // The files of the map `file` under the asset folder `folder` (ending in a slash), the
    // map first; false with why when the map cannot be read, names a file that cannot be
    // sent, or the files pass the bounds.
    static bool gather(const std::string& folder, const std::string& file, CourseFiles& files, std::string& fault);

    // Keeps a received course under `keptFolder` (ending in a slash) in the folder named by
    // `hash`, when its map has that hash, reads as the course `name` and passes the course
    // check; `from` is the host's name, told by the picker. "" when kept (keptMap says the
    // map's path from keptFolder), else why it was not (nothing is left behind then).
    static std::string keep(const std::string& keptFolder, const std::string& name, std::uint64_t hash,
                            const std::string& from, const CourseFiles& files, std::string& keptMap);

    // The folder name a course of this hash is kept in.
    static std::string folderFor(std::uint64_t hash);
};

} // namespace Birdivane
