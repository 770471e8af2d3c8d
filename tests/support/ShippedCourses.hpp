#pragma once

#include <array>
#include <string>

// The courses the game ships, relative to the asset folder: the meadow the game has
// always opened first, then the courses made for the course folder.
inline const std::array<std::string, 4> shippedCourses = {"grassmap.tmx", "courses/seaside.tmx", "courses/town.tmx",
                                                          "courses/winter.tmx"};

// A course's file name without its folder and ending ("courses/town.tmx" gives "town"),
// readable as a test case name.
inline std::string courseTestName(const std::string& course)
{
    const std::size_t slash = course.find_last_of('/');
    const std::string file = slash == std::string::npos ? course : course.substr(slash + 1);
    return file.substr(0, file.find('.'));
}
