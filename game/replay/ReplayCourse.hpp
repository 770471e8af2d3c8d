#pragma once

#include <cstddef>
#include <string>

namespace Birdivane
{

// How a replay names its course: by the course file's own name, never by a path. A replay
// is a file players send each other, so nothing in it may name a file to read elsewhere on
// the machine; the game looks the name up only in folders the player chose (the course
// folders, the replay's own folder, the folder of the map it quick-plays).
class ReplayCourse
{
public:
    // The longest name a replay may give, in bytes.
    static constexpr std::size_t longestName = 128;

    // Whether `name` is a course file's name as a replay keeps it: 1 to 128 bytes ending in
    // ".tmx" (in any case), holding no folder separator, no control character or NUL, no "..", and not
    // starting with '.' (a hidden file).
    static bool isFileName(const std::string& name);

    // The name a replay keeps for the course file `file`, given relative to its folder
    // ("courses/town.tmx" gives "town.tmx").
    static std::string nameOf(const std::string& file);
};

} // namespace Birdivane
