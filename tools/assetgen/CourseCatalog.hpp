#pragma once

#include "CoursePlan.hpp"

#include <vector>

// The courses the game ships, each laid out in tiles. The meadow ("grassmap.tmx") comes
// first and is the course the game has always opened; the others live in "courses/".
class CourseCatalog
{
public:
    // Every shipped course, the meadow first.
    static std::vector<CoursePlan> all();

    // The meadow: a mirror-symmetric park with two ponds, four bunkers and a road.
    static CoursePlan meadow();
    // A seaside links: wide dunes of sand and two sea inlets, a coast road along the left.
    static CoursePlan seaside();
    // A town: two streets, canals and tight wooden walls round a small square.
    static CoursePlan town();
    // A winter course: snow, frozen ponds of slippery ice, open water and log cabins.
    static CoursePlan winter();
};
