#pragma once

namespace Birdivane
{

// The render layers the game draws on, lowest first; a higher layer covers a lower one.
namespace RenderLayers
{

// Full-window pictures behind everything: the menu's and victory screen's backgrounds.
constexpr int background = 0;

// The players' tee marks, over the course's ground and details, under the balls.
constexpr int teeMarks = 2;

// The balls; the players' marks are listed on it after them, so each mark sits on its ball.
constexpr int balls = 7;

// The players' aiming arrows, above the course and its objects.
constexpr int arrows = 8;

// Scores and the match clock, above everything else.
constexpr int hud = 9;

} // namespace RenderLayers

} // namespace Birdivane
