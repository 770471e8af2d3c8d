#pragma once

#include <string>

namespace Birdivane
{

// A course as the network names it: by its name in the course catalogue, never by a path.
// Nothing from another machine may name a file to read or write, so a name that could
// leave the course folder or name a hidden file is refused.
class CourseName
{
public:
    // Whether the name is a plain catalogue name: 1 to 128 letters, digits, spaces,
    // '.', '_' or '-', not starting with '.' nor holding "..".
    static bool isCatalogueName(const std::string& name);
};

} // namespace Birdivane
