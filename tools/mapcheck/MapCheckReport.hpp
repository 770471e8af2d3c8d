#pragma once

#include <string>
#include <vector>

namespace Birdivane
{

// What the map checker found: a summary for the map maker, the faults that stop the
// game from using the map, and the things the game would silently leave out.
struct MapCheckReport
{
    std::vector<std::string> summary;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

} // namespace Birdivane
