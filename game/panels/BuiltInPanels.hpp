#pragma once

#include <string>

namespace Birdivane
{

// Widget-file text built into the game, shown when a screen's own widget file cannot be
// read or lacks a button the player needs to go on: plain coloured buttons that need no
// picture, so they work whatever else is missing from the asset folder.

// The smallest main menu: "Play" (named "startButton") and "Exit" ("exitButton").
const std::string& builtInMainMenu();

// The victory screen's two ways on: "Rematch" ("rematchButton") and "Main menu"
// ("menuButton").
const std::string& builtInVictoryButtons();

// The standings card's two ways on between a tour's courses: "Next course"
// ("nextCourseButton") and "Leave tour" ("leaveTourButton").
const std::string& builtInTourCardButtons();

} // namespace Birdivane
