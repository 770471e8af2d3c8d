/*
 * Turns a course file into a report with its title, tile count, pixel size and, if it cannot be
 * played, one refusal text. The refusal comes from the file size, the map reader, a broken picture
 * or the match's course check, tried in that order. The title is read separately from the map, so
 * a map the reader refuses can still show its name.
 */
#include "game/CourseReading.hpp"

#include "game/CourseCheck.hpp"

#include "game/CoursePictureSource.hpp"
#include "map/MapError.hpp"
#include "map/MapReader.hpp"

#include <rapidxml/rapidxml.hpp>

#include <filesystem>
#include <set>
#include <vector>

namespace Birdivane
{

namespace
{

// The map's own "name" and "author" properties; a file that is not XML has neither
// (the map reader says what is wrong with it).
void readTitle(const std::string& path, CourseReport& report)
{
    std::vector<char> text;
    std::string fault;
    if (!Quarnel::MapReader::readFile(path, text, fault))
        return;
    try
    {
        rapidxml::xml_document<> document;
        // Non-destructive parsing writes no terminators into the text, so names and values must be
        // taken with their sizes. The nodes point into text, which has to outlive the document.
        document.parse<rapidxml::parse_non_destructive>(text.data());
        const rapidxml::xml_node<>* map = document.first_node("map");
        const rapidxml::xml_node<>* properties = map ? map->first_node("properties") : nullptr;
        for (auto* property = properties ? properties->first_node("property") : nullptr; property;
             property = property->next_sibling("property"))
        {
            const auto* key = property->first_attribute("name");
            const auto* value = property->first_attribute("value");
            if (!key || !value)
                continue;
            const std::string keyText(key->value(), key->value_size());
            const std::string valueText(value->value(), value->value_size());
            // An empty name keeps the file stem set by checkCourse, while an empty author is taken
            // as it is.
            if (keyText == "name" && !valueText.empty())
                report.name = valueText;
            else if (keyText == "author")
                report.author = valueText;
        }
    }
    catch (const rapidxml::parse_error&)
    {
    }
}

} // namespace

CourseReport checkCourse(const std::string& folder, const std::string& file)
{
    CourseReport report;
    report.file = file;
    report.name = std::filesystem::path(file).stem().string();
    const std::string path = folder + file;

    std::error_code error;
    // The error_code form does not throw; a file whose size cannot be read goes on to the map
    // reader.
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (!error && bytes > maxCourseBytes)
    {
        report.refusal = file + ": the file is " + std::to_string(bytes / (1024u * 1024u)) +
                         " MB, more than the " + std::to_string(maxCourseBytes / (1024u * 1024u)) +
                         " MB a course may have";
        return report;
    }
    readTitle(path, report);

    try
    {
        CoursePictureSource pictures;
        const Quarnel::MapBlueprint blueprint = Quarnel::MapReader(folder, pictures).read(file, {});
        for (const Quarnel::TileLayerPlan& layer : blueprint.layers)
            report.tileCount += layer.tiles.size();
        // Map size in tiles times tile size: 30 tiles of 64 pixels give 1920.
        report.pixelWidth = static_cast<unsigned>(blueprint.map->width) * static_cast<unsigned>(blueprint.map->tileWidth);
        report.pixelHeight =
            static_cast<unsigned>(blueprint.map->height) * static_cast<unsigned>(blueprint.map->tileHeight);
        // A broken picture does not stop the reading by itself, so it is asked for afterwards.
        if (!pictures.getFirstFailure().empty())
            report.refusal = file + ": the picture " + pictures.getFirstFailure() + " cannot be decoded";
        // The very check a match makes when it starts, so the card says what the match would.
        const CourseCheck course = CourseCheck::of(blueprint);
        // A broken picture keeps precedence, and only the first course error is shown.
        if (report.refusal.empty() && !course.errors.empty())
            report.refusal = file + ": " + course.errors.front();
    }
    catch (const Quarnel::MapError& refused)
    {
        report.refusal = refused.what();
    }
    return report;
}

} // namespace Birdivane
