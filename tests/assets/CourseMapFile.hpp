#pragma once

#include <map>
#include <string>
#include <vector>

// The course map as the tests read it: tilesets, tile layers and objects with their
// properties, taken from the XML with rapidxml. Only for checking the committed map.
class CourseMapFile
{
public:
    struct Tileset
    {
        int firstGid = 0;
        std::string name;
        std::string imageSource;
    };

    struct Layer
    {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<int> tiles;
        std::vector<std::pair<std::string, std::string>> properties;
    };

    struct Object
    {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::map<std::string, std::string> properties;

        // The property's value, or "" when the object has none of that name.
        std::string get(const std::string& property) const;
        // The property read as a number (0 when absent).
        float number(const std::string& property) const;
    };

    // Reads and parses the file; throws std::runtime_error (file unreadable) or
    // rapidxml::parse_error (malformed XML).
    explicit CourseMapFile(const std::string& path);

    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::string orientation;
    std::map<std::string, std::string> properties; // the map's own (name, author)
    std::vector<Tileset> tilesets;
    std::vector<Layer> layers;
    std::vector<Object> objects;

    // All objects of one name, in file order.
    std::vector<Object> named(const std::string& name) const;
};
