#pragma once

#include <string>
#include <vector>

namespace Quarnel
{
struct MapBlueprint;
struct MapObjectPlan;
} // namespace Quarnel

namespace Birdivane
{

// Everything a map's objects of one name add up to: the game makes one game object of
// them, with the first one's body and every one's picture and shape.
struct CourseObject
{
    std::string name;
    int parts = 0;
    const Quarnel::MapObjectPlan* first = nullptr;
    std::vector<std::string> pictures; // "circle on layer 3 (ball.png)", one per part with a picture
    std::vector<std::string> shapes;   // "rectangle 16 x 16 (trigger)", one per part with a shape
    int circleShapes = 0;
    int solidShapes = 0;

    // The map's objects gathered by name, in the order their names first appear.
    static std::vector<CourseObject> gather(const Quarnel::MapBlueprint& blueprint);
};

} // namespace Birdivane
