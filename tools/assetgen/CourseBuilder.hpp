#pragma once

#include "CoursePlan.hpp"

#include <string>
#include <vector>

// Builds one course's map file from its plan: the three tile layers (ground, details,
// overlay), the course's name and author, and every map object the game looks up by name
// (balls, goal zone and goal locations, water, sand, road, ice, car, walls and blocks).
// Tiles and objects come from the one plan, so what a ball runs into is exactly what the
// player sees.
class CourseBuilder
{
public:
    // Map size in tiles, tile size in pixels.
    static constexpr int columns = 64;
    static constexpr int rows = 36;
    static constexpr int tile = 32;

    // Lays out the course; throws std::logic_error when two kinds of ground would meet in
    // one tile or ground would reach a road.
    explicit CourseBuilder(CoursePlan plan);

    // The map file's complete text.
    std::string tmx() const;

private:
    struct Property
    {
        std::string name;
        std::string type;
        std::string value;
    };

    enum class Outline
    {
        Rectangle,
        Ellipse,
        Point
    };

    struct MapObject
    {
        std::string name;
        int x;
        int y;
        int width;
        int height;
        Outline outline;
        std::vector<Property> properties;
    };

    struct ObjectGroup
    {
        std::string name;
        std::vector<MapObject> objects;
    };

    void paintGround();
    void paintDetails();
    void paintOverlay();
    void buildObjects();
    void scatterDecorations();
    bool isOpenGrass(int column, int row) const;
    const CoursePlan::Cells* roadAt(int column, int row) const;

    CoursePlan plan;
    std::vector<int> terrainAtCorner; // (columns + 1) x (rows + 1) corner marks
    std::vector<int> ground;
    std::vector<int> details;
    std::vector<int> overlay;
    std::vector<ObjectGroup> groups;
};
