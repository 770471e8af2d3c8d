#pragma once

#include "game/courses/CourseReport.hpp"

#include <string>

namespace Birdivane
{

// Reads a course as the game would (its pictures decoded, no textures made, so it can run
// on a worker thread) and says whether a match can be played on it, with its name and
// author. `folder` ends in a slash; `file` is relative to it.
CourseReport checkCourse(const std::string& folder, const std::string& file);

} // namespace Birdivane
