#pragma once

#include "game/courses/CourseReport.hpp"

#include <cstdint>
#include <string>

namespace Birdivane
{

// The largest course file the menu reads; a bigger one is refused with its size, so a
// huge file can never keep a course's card waiting for ever.
constexpr std::uintmax_t maxCourseBytes = 16u * 1024u * 1024u;

// Reads a course as the game would (its pictures decoded, no textures made, so it can run
// on a worker thread) and says whether a match can be played on it, with its name and
// author. `folder` ends in a slash; `file` is relative to it.
CourseReport checkCourse(const std::string& folder, const std::string& file);

} // namespace Birdivane
