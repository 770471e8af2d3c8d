#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quarnel
{
struct MapBlueprint;
} // namespace Quarnel

namespace Birdivane
{

// Whether a map that read cleanly is a course a match can be played on: the balls, the
// zones, the car and the goal locations. The playing screen and the map checker both ask
// this one check, so a map is refused by both or by neither, for the same reason.
struct CourseCheck
{
    // The largest course file the game reads; a bigger one is refused with its size
    // before any of it is read, so a huge file can never keep a course waiting for ever.
    static constexpr std::uintmax_t maxFileBytes = 16u * 1024u * 1024u;

    std::vector<std::string> errors;   // faults that stop a match, without the file name
    std::vector<std::string> warnings; // things that make the course play oddly

    // Checks what can be known of the course file at `path` before reading it: its size.
    // A file that cannot be measured is left for the reader to report.
    static CourseCheck ofFile(const std::string& path);

    // Checks the objects of a read map.
    static CourseCheck of(const Quarnel::MapBlueprint& blueprint);

    // Throws MapError (naming the map file) with the first fault, if there is one; for
    // handing to MapLoader::loadMap, so that a refused course builds nothing.
    static void require(const Quarnel::MapBlueprint& blueprint);
};

} // namespace Birdivane
