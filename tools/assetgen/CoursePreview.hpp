#pragma once

#include "Canvas.hpp"

#include <string>

// Renders the course as the game shows it on a 1920 x 1080 screen: the map file is read
// back, its tile layers and object pictures are drawn in render-layer order with the
// game's offset of (-64, -36), and all four balls are shown at their starts. Used to look
// at the course while designing it; optionally the collision shapes are outlined on top
// (solid ones red, triggers cyan, balls magenta, goal locations as yellow crosses).
class CoursePreview
{
public:
    // Reads the map `mapName` (relative to assetDir, "grassmap.tmx" by default) and its
    // pictures. Throws std::runtime_error with the file and the fault when something
    // cannot be read.
    static Canvas render(const std::string& assetDir, bool showShapes, const std::string& mapName = "grassmap.tmx");
};
