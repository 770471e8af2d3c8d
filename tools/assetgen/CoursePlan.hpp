#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One course described in whole tiles: where its walls, ground, zones, goal places and
// tees lie, and the few values that set how it plays. The course builder turns a plan
// into the map file, so the tiles the player sees and the shapes a ball meets come from
// the same description.
struct CoursePlan
{
    static constexpr int tile = 32;

    // A block of whole tiles, both ends included.
    struct Cells
    {
        int left;
        int top;
        int right;
        int bottom;

        int x() const { return left * tile; }
        int y() const { return top * tile; }
        int width() const { return (right - left + 1) * tile; }
        int height() const { return (bottom - top + 1) * tile; }
        bool contains(int column, int row) const
        {
            return column >= left && column <= right && row >= top && row <= bottom;
        }
    };

    // One tile, by column and row.
    struct Spot
    {
        int column;
        int row;
    };

    std::string file;         // map file, relative to the asset folder
    std::string name;         // the map's "name" property; empty writes none
    std::string author;       // the map's "author" property; empty writes none
    std::uint32_t seed = 0;   // decoration placement draws from this
    std::string terrainImage; // ground tileset picture, relative to the asset folder
    // The ground tileset's name. The game keys tileset pictures by name, so each picture
    // needs a name of its own.
    std::string terrainTileset;

    Cells field{4, 3, 59, 32};    // inside the outer wall
    std::vector<Cells> roads;     // four tiles wide, top to bottom of the map
    std::vector<Spot> starts;     // the four tees, in player order
    std::vector<Cells> goalPlaces; // 4 x 4 tiles each; the first is where a match begins
    std::vector<Cells> fairways;  // mowed ground (no effect on the ball)
    std::vector<Cells> bunkers;   // sand
    std::vector<Cells> ponds;     // water
    std::vector<Cells> ice;       // drawn with the terrain set's fairway tiles; zone "ice"
    std::vector<Cells> blocks;    // solid wooden blocks, at least 3 x 3 tiles
    Spot car{0, 0};               // the car's top-left corner in pixels; it drives 400 down
    std::vector<Spot> hedges;     // 2 x 2 bushes over the outer wall, top-left cell
    std::vector<int> decorations; // decor tiles scattered on open grass
    bool pondPlants = true;       // lily pads on deep water, reeds at the shore

    float sandDrag = 8.f;
    float roadDrag = 0.2f;
    float iceDrag = 0.1f;
};
