/*
 * Folds a blueprint's objects into one entry per name in a single pass, adding each part's picture
 * and shape as readable text and counting the circle and solid shapes that CourseCheck judges by.
 * Entries keep a pointer to their first plan, so the blueprint must outlive them.
 */
#include "game/courses/CourseObject.hpp"

#include "map/MapBlueprint.hpp"

#include <map>
#include <sstream>

namespace Birdivane
{

namespace
{

// Stream formatting drops trailing zeros: 8 is written "8", where std::to_string would give
// "8.000000".
std::string number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

std::vector<CourseObject> CourseObject::gather(const Quarnel::MapBlueprint& blueprint)
{
    using Quarnel::MapObjectSettings;
    std::vector<CourseObject> named;
    // Holds positions rather than pointers, since push_back may move the entries.
    std::map<std::string, std::size_t> index;
    for (const Quarnel::MapObjectPlan& plan : blueprint.objects)
    {
        const Quarnel::TmxObject& object = *plan.object;
        const MapObjectSettings& s = plan.settings;
        auto found = index.find(object.name);
        if (found == index.end())
        {
            // The size before push_back is the position the new entry will take.
            found = index.emplace(object.name, named.size()).first;
            named.push_back(CourseObject{object.name, 0, &plan, {}, {}, 0, 0});
        }
        CourseObject& entry = named[found->second];
        ++entry.parts;
        if (s.wantsDrawable())
        {
            std::string picture = (s.hasRadius ? "circle" : "picture") + std::string(" on layer ") +
                                  std::to_string(s.layer);
            picture += s.texture.empty() ? " (default picture)" : " (" + s.texture + ")";
            entry.pictures.push_back(picture);
        }
        if (MapObjectSettings::wantsShape(object))
        {
            // A radius wins over width and height. A trigger with radius 8 becomes "circle r 8
            // (trigger)" and counts as a circle but not as solid.
            std::string shape = s.hasRadius ? "circle r " + number(s.radius)
                                            : "rectangle " + std::to_string(object.width) + " x " +
                                                  std::to_string(object.height);
            if (s.isTrigger)
                shape += " (trigger)";
            entry.shapes.push_back(shape);
            entry.circleShapes += s.hasRadius ? 1 : 0;
            entry.solidShapes += s.isTrigger ? 0 : 1;
        }
    }
    return named;
}

} // namespace Birdivane
