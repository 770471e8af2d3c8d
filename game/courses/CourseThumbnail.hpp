#pragma once

#include "game/courses/CourseReport.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <memory>
#include <string>

namespace Birdivane
{

// The most tiles a course's picture is drawn from; a bigger course is listed without one.
constexpr std::size_t maxThumbnailTiles = 250000;

// A small picture of a playable course, drawn from the map itself: the real map loader
// builds it off screen, it is drawn into a texture and scaled down to fit in `size`, and
// everything the load built is taken down again. Whatever the render layers held before
// (the menu's background) is listed again afterwards. Empty when the course cannot be
// loaded or is too big to draw. Needs the game's window (a drawing context).
std::shared_ptr<sf::Texture> renderCourseThumbnail(const std::string& folder, const CourseReport& course,
                                                   sf::Vector2u size);

} // namespace Birdivane
