#include "game/courses/CourseReading.hpp"

#include "game/courses/CourseCheck.hpp"
#include "game/words/ShownText.hpp"

#include "map/ImagePictureSource.hpp"
#include "map/MapError.hpp"
#include "map/MapReader.hpp"
#include "map/TmxMap.hpp"

#include <filesystem>

namespace Birdivane
{

namespace
{

// The most characters of a name or an author kept: a line of a card or a banner.
constexpr std::size_t titleCharacters = 60;

// The map's own "name" and "author" properties, as the map reader keeps them.
void readTitle(const Quarnel::TmxMap& map, CourseReport& report)
{
    for (const Quarnel::TmxProperty& property : map.properties)
        if (property.name == "name" && !property.value.empty())
            report.name = ShownText::oneLine(property.value, titleCharacters);
        else if (property.name == "author")
            report.author = ShownText::oneLine(property.value, titleCharacters);
}

void refuse(CourseReport& report, CourseRefusal refusal)
{
    report.refused = std::move(refusal);
    report.refusal = report.refused.oneLine();
}

} // namespace

CourseReport checkCourse(const std::string& folder, const std::string& file)
{
    CourseReport report;
    report.file = file;
    report.name = ShownText::oneLine(std::filesystem::path(file).stem().string(), titleCharacters);
    const std::string path = folder + file;

    const CourseCheck sized = CourseCheck::ofFile(path);
    if (!sized.errors.empty())
    {
        refuse(report, CourseRefusal::of(file, sized.errors.front()));
        return report;
    }
    try
    {
        // Read on the menu's worker thread: the error stream stays the frame loop's.
        Quarnel::ImagePictureSource pictures(Quarnel::ImagePictureSource::DecoderMessages::LeftAlone);
        const Quarnel::MapBlueprint blueprint = Quarnel::MapReader(folder, pictures).read(file, {});
        readTitle(*blueprint.map, report);
        for (const Quarnel::TileLayerPlan& layer : blueprint.layers)
            report.tileCount += layer.tiles.size();
        report.pixelWidth = static_cast<unsigned>(blueprint.map->width) * static_cast<unsigned>(blueprint.map->tileWidth);
        report.pixelHeight =
            static_cast<unsigned>(blueprint.map->height) * static_cast<unsigned>(blueprint.map->tileHeight);
        // The very check a match makes when it starts, so the card says what the match would.
        const CourseCheck course = CourseCheck::of(blueprint);
        if (!course.errors.empty())
            refuse(report, CourseRefusal::of(file, course.errors.front()));
    }
    catch (const Quarnel::MapError& refused)
    {
        refuse(report, CourseRefusal::of(folder, refused));
    }
    return report;
}

} // namespace Birdivane
