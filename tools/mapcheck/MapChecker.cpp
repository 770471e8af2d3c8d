/*
 * Checks a map in stages and gathers plain text lines in one report. The file is measured first,
 * then read into a blueprint, and an error in either stage ends the check because the later passes
 * work on that blueprint. Those passes describe the map, look for settings that have no effect,
 * and apply the game's own course rules, each adding to the same report. Repeated warnings are
 * merged only after the last pass, so they are counted over all of them.
 */
#include "tools/mapcheck/MapChecker.hpp"

#include "game/courses/CourseCheck.hpp"
#include "game/courses/CourseObject.hpp"
#include "map/ImagePictureSource.hpp"
#include "map/MapBlueprint.hpp"
#include "map/MapError.hpp"
#include "map/MapReader.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace Birdivane
{

using namespace Quarnel;

namespace
{

std::string at(const std::string& file, int line)
{
    return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

// A stream writes 0.5 as "0.5", where std::to_string would write "0.500000".
std::string number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Only the letters A to Z change. Other bytes pass through untouched, so names in UTF-8 stay
// intact and the locale plays no part.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

// Lists items in order, repeats counted: "rectangle 16 x 16 (23 times)".
std::string joinList(const std::vector<std::string>& items)
{
    // A list of pairs keeps the order in which items first appear, which a map would lose by
    // sorting.
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string& item : items)
    {
        auto found = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == item; });
        if (found == counted.end())
            counted.emplace_back(item, 1);
        else
            ++found->second;
    }
    std::string text;
    for (const auto& [item, count] : counted)
        text += (text.empty() ? "" : ", ") + item + (count > 1 ? " (" + std::to_string(count) + " times)" : "");
    return text;
}

// Keeps the first of warnings that differ only in their line, counting the others.
std::vector<std::string> collapse(const std::vector<std::string>& lines, const std::string& file)
{
    std::vector<std::string> kept;
    std::map<std::string, std::size_t> keys; // text without the line -> index in kept
    std::vector<int> repeats;
    for (const std::string& line : lines)
    {
        std::string key = line;
        // Removes the file and line so that only the message is compared. The search starts at the
        // colon right after the file name, so a colon inside the path does no harm: both
        // "a.tmx:12: text" and "a.tmx: text" give the key "text".
        if (key.compare(0, file.size() + 1, file + ":") == 0)
        {
            const std::size_t gap = key.find(": ", file.size());
            key = gap == std::string::npos ? key : key.substr(gap + 2);
        }
        // The index is the place the line will take in `kept` if its key is new. For a known key,
        // emplace changes nothing and hands back the earlier entry, whose counter then goes up.
        const auto found = keys.emplace(key, kept.size());
        if (found.second)
        {
            kept.push_back(line);
            repeats.push_back(0);
        }
        else
            ++repeats[found.first->second];
    }
    // The count leaves out the line that is kept: three equal warnings become one that ends in
    // "(and 2 more like it)".
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (repeats[i] > 0)
            kept[i] += " (and " + std::to_string(repeats[i]) + " more like it)";
    return kept;
}

// Warns about properties the game does not read: unknown names, names in the wrong
// case, and names given more than once (only the last counts).
void checkNames(const std::vector<TmxProperty>& properties, const std::vector<std::string>& known,
                const std::string& place, const std::string& file, std::vector<std::string>& warnings)
{
    std::map<std::string, int> counts;
    for (const TmxProperty& property : properties)
    {
        if (std::find(known.begin(), known.end(), property.name) != known.end())
        {
            // Testing for exactly 2 gives one warning per name however often it is repeated,
            // placed at the line of the second use.
            if (++counts[property.name] == 2)
                warnings.push_back(at(file, property.line) + place + ": property " + property.name +
                                   " is given more than once; only the last one counts");
            continue;
        }
        // Exact matches have already left the loop, so a match here differs only in case, such as
        // "layer" for "Layer".
        const auto sameLetters = std::find_if(known.begin(), known.end(), [&](const std::string& name) {
            return lower(name) == lower(property.name);
        });
        if (sameLetters != known.end())
            warnings.push_back(at(file, property.line) + place + ": property \"" + property.name +
                               "\" is ignored: names are case-sensitive, did you mean \"" + *sameLetters + "\"?");
        else
            warnings.push_back(at(file, property.line) + place + ": property \"" + property.name +
                               "\" is not used by the game");
    }
}

// Tells whether the map itself wrote one of these properties. The settings alone can't show that,
// since they hold a value for properties that were left out as well.
bool has(const TmxObject& object, const std::vector<std::string>& names)
{
    return std::any_of(object.properties.begin(), object.properties.end(), [&](const TmxProperty& p) {
        return std::find(names.begin(), names.end(), p.name) != names.end();
    });
}

} // namespace

// The map name is joined to this directory with nothing in between, so any separator must already
// be at its end.
MapChecker::MapChecker(std::string assetDirectory) : assetDirectory(std::move(assetDirectory)) {}

MapCheckReport MapChecker::check(const std::string& mapName) const
{
    MapCheckReport report;
    // The game measures a course file before reading it; so does the checker.
    const std::string path = assetDirectory + mapName;
    for (const std::string& error : CourseCheck::ofFile(path).errors)
        report.errors.push_back(at(path, 0) + error);
    // A file that fails the measuring is not read at all; the report then holds only these errors.
    if (!report.errors.empty())
        return report;
    ImagePictureSource pictures;
    MapBlueprint blueprint;
    // The reader's own error line for a missing file is the game's; here the report says it.
    std::ostringstream quiet;
    // SFML's error stream is shared by the whole program, while `quiet` ends with this function.
    // The old buffer is therefore put back both after a good read and when a MapError is caught,
    // before the report is returned.
    std::streambuf* previous = sf::err().rdbuf(quiet.rdbuf());
    try
    {
        blueprint = MapReader(assetDirectory, pictures).read(mapName, sf::Vector2f());
    }
    catch (const MapError& error)
    {
        sf::err().rdbuf(previous);
        report.errors.push_back(error.what());
        return report;
    }
    sf::err().rdbuf(previous);

    summarise(blueprint, report);
    checkProperties(blueprint, report);
    checkGameNeeds(blueprint, report);
    // The file name must be the same text that was put in front of the warnings, or their line
    // numbers would stay in the keys and repeats would not be recognised.
    report.warnings = collapse(report.warnings, blueprint.file);
    return report;
}

// Describes the map in the order map, tilesets, layers, objects. The blueprint's tilesets and
// layers are read with the same index as the map's own, so both lists must keep the same order and
// length.
void MapChecker::summarise(const MapBlueprint& blueprint, MapCheckReport& report) const
{
    const TmxMap& map = *blueprint.map;
    report.summary.push_back("map " + blueprint.file + ": " + std::to_string(map.width) + " x " +
                             std::to_string(map.height) + " tiles of " + std::to_string(map.tileWidth) + " x " +
                             std::to_string(map.tileHeight) + " pixels" +
                             (map.orientation.empty() ? "" : ", " + map.orientation));
    // Other map properties are not shown here; checkProperties warns about them.
    for (const TmxProperty& property : map.properties)
        if (property.name == "name" || property.name == "author")
            report.summary.push_back("  " + property.name + ": " + property.value);
    for (std::size_t i = 0; i < map.tilesets.size(); ++i)
    {
        const TmxTileset& tileset = map.tilesets[i];
        const TilesetPicture& picture = blueprint.tilesets[i];
        std::string line = "  tileset \"" + tileset.name + "\" from tile " + std::to_string(tileset.firstGid) + ": " +
                           picture.path;
        // Size and tile count are printed only for a picture that was found. A picture that was
        // not is just marked in the summary; this pass adds no error or warning for it.
        if (picture.found)
            line += ", " + std::to_string(picture.size.x) + " x " + std::to_string(picture.size.y) + " pixels, " +
                    std::to_string(picture.tileCount) + " tiles";
        else
            line += " (not loaded)";
        report.summary.push_back(line);
    }
    for (std::size_t i = 0; i < map.layers.size(); ++i)
        report.summary.push_back("  layer \"" + map.layers[i].name + "\": render layer " +
                                 std::to_string(blueprint.layers[i].renderLayer) + ", " +
                                 std::to_string(blueprint.layers[i].tiles.size()) + " tiles");
    // Parts are gathered into one entry per object, and the body values come from its first part,
    // the one whose settings count for the whole body.
    for (const CourseObject& entry : CourseObject::gather(blueprint))
    {
        const MapObjectSettings& s = entry.first->settings;
        std::string line = "  object \"" + entry.name + "\": " + std::to_string(entry.parts) +
                           (entry.parts == 1 ? " part" : " parts") + "; body mass " + number(s.mass) +
                           ", bounciness " + number(s.bounciness) + ", drag " + number(s.drag) +
                           (s.isActive ? "" : ", inactive");
        line += "; picture: " + (entry.pictures.empty() ? std::string("none") : joinList(entry.pictures));
        line += "; shape: " + (entry.shapes.empty() ? std::string("none") : joinList(entry.shapes));
        report.summary.push_back(line);
    }
}

// Compares what the map maker wrote with what takes effect, and warns where a setting is unknown,
// ignored or pointless. It adds only warnings, so nothing found here refuses a map.
void MapChecker::checkProperties(const MapBlueprint& blueprint, MapCheckReport& report) const
{
    const TmxMap& map = *blueprint.map;
    const std::string& file = blueprint.file;
    std::vector<std::string>& warnings = report.warnings;

    for (const TmxNote& note : map.notes)
        warnings.push_back(at(file, note.line) + note.text);
    // A course names itself (and its maker) in the map's own properties.
    checkNames(map.properties, {"name", "author"}, "map", file, warnings);

    for (std::size_t i = 0; i < map.tilesets.size(); ++i)
    {
        const TmxTileset& tileset = map.tilesets[i];
        // The first tileset has none before it to compare with. Equal numbers are reported too:
        // with 1, 65 and 65, the warning goes to the third.
        if (i > 0 && tileset.firstGid <= map.tilesets[i - 1].firstGid)
            warnings.push_back(at(file, tileset.line) + MapError::place("tileset", tileset.name) +
                               " starts below the tileset before it; the game expects rising first tile numbers");
    }

    const std::vector<std::string> layerNames{"Layer"};
    for (std::size_t i = 0; i < map.layers.size(); ++i)
    {
        const TmxLayer& layer = map.layers[i];
        const std::string place = MapError::place("layer", layer.name);
        if (!blueprint.layers[i].renderLayerGiven)
            warnings.push_back(at(file, layer.line) + place + " has no Layer property; it is drawn on render layer " +
                               std::to_string(blueprint.layers[i].renderLayer) +
                               (i == 0 ? "" : " like the layer before it"));
        checkNames(layer.properties, layerNames, place, file, warnings);
    }

    // These count only for a picture with a Radius, and the next list only for one without.
    // `pictureNames` holds both lists and the properties that need a picture of either kind, so a
    // name added to one of the short lists belongs there as well.
    const std::vector<std::string> circleNames{"TextureZoom", "OutlineThickness", "OutlineColor", "FillColor"};
    const std::vector<std::string> rectangleNames{"TextureRectLeft", "TextureRectTop", "TextureWidth",
                                                  "TextureHeight"};
    const std::vector<std::string> pictureNames{"TextureOffsetX", "TextureOffsetY", "TextureRepeated", "TextureZoom",
                                                "OutlineThickness", "OutlineColor", "FillColor", "TextureRectLeft",
                                                "TextureRectTop", "TextureWidth", "TextureHeight"};
    const std::vector<std::string> booleanNames{"IsActive", "IsTrigger", "TextureRepeated"};
    // Holds pointers into the blueprint's objects, which stay valid because that list is not
    // changed during the loop.
    std::map<std::string, const MapObjectSettings*> firstOfName;
    for (const MapObjectPlan& plan : blueprint.objects)
    {
        const TmxObject& object = *plan.object;
        const MapObjectSettings& s = plan.settings;
        const std::string place = at(file, object.line) + MapError::place("object", object.name);
        checkNames(object.properties, MapObjectSettings::propertyNames(),
                   MapError::place("object", object.name), file, warnings);
        // The comparison is exact, so "True" and "1" are reported as well.
        for (const TmxProperty& property : object.properties)
            if (std::find(booleanNames.begin(), booleanNames.end(), property.name) != booleanNames.end() &&
                property.value != "true" && property.value != "false")
                warnings.push_back(at(file, property.line) + MapError::place("object", object.name) + ": property " +
                                   property.name + "=\"" + property.value +
                                   "\" counts as false; only \"true\" is true");

        // For a name seen before, emplace returns the entry of the first part. Comparing addresses
        // then tells whether this is a later part, even when all its values are equal to the first
        // one's.
        const auto first = firstOfName.emplace(object.name, &s).first->second;
        if (first != &s)
        {
            // Later parts share the first part's body; a different value here changes nothing.
            const std::pair<const char*, bool> differs[] = {
                {"Mass", s.mass != first->mass},
                {"Bounciness", s.bounciness != first->bounciness},
                {"Drag", s.drag != first->drag},
                {"IsActive", s.isActive != first->isActive}};
            // A differing value alone is not enough, because a part that leaves a property out may
            // differ just by its default. If the first part has Mass 5, a second part with Mass 2
            // is reported, but one without Mass is not.
            for (const auto& [name, different] : differs)
                if (different && has(object, {name}))
                    warnings.push_back(place + ": its " + name + " is ignored; the body of all \"" + object.name +
                                       "\" parts comes from the first one");
        }
        // The shape is a circle, so any drawing with unequal sides is reported. The diameter may
        // be off by one pixel, since an odd width has no whole radius: Radius 8 passes for 16 x 16
        // and 17 x 17, but not for 18 x 18.
        if (s.hasRadius && MapObjectSettings::wantsShape(object) &&
            (object.width != object.height || std::fabs(2.f * s.radius - static_cast<float>(object.width)) > 1.f))
            warnings.push_back(place + ": its circle shape of Radius " + number(s.radius) + " is not the " +
                               std::to_string(object.width) + " x " + std::to_string(object.height) +
                               " drawn in the editor");
        // At most one of these three warnings is given per object. The missing picture is tested
        // first, because without one it makes no difference which kind of picture the properties
        // suit.
        if (!s.wantsDrawable() && has(object, pictureNames))
            warnings.push_back(place + ": has picture properties but no Texture or Layer, so it gets no picture");
        else if (s.wantsDrawable() && !s.hasRadius && has(object, circleNames))
            warnings.push_back(place + ": TextureZoom, OutlineThickness, OutlineColor and FillColor only count "
                                       "with a Radius");
        else if (s.wantsDrawable() && s.hasRadius && has(object, rectangleNames))
            warnings.push_back(place + ": TextureRectLeft, TextureRectTop, TextureWidth and TextureHeight do not "
                                       "count with a Radius");
        // Stands apart from the chain above, so an object can get this warning together with one
        // of those. One side of zero is enough to leave nothing to show.
        if (s.wantsDrawable() && !s.hasRadius && (s.textureWidth == 0 || s.textureHeight == 0))
            warnings.push_back(place + ": its picture is " + std::to_string(s.textureWidth) + " x " +
                               std::to_string(s.textureHeight) + " pixels and shows nothing (set TextureWidth and "
                                                                 "TextureHeight)");
        // Only the presence of the property is tested, so an IsTrigger of "false" is reported too.
        if (!MapObjectSettings::wantsShape(object) && has(object, {"IsTrigger"}))
            warnings.push_back(place + ": IsTrigger has no shape to apply to (the object has no width and height)");
    }
}

// Errors found here don't cut the report short: the summary and the earlier warnings are returned
// beside them, unlike errors from measuring or reading the file.
void MapChecker::checkGameNeeds(const MapBlueprint& blueprint, MapCheckReport& report) const
{
    // The very check the playing screen makes: the same map is refused by both.
    const std::string where = at(blueprint.file, 0);
    const CourseCheck course = CourseCheck::of(blueprint);
    // These messages get the file name but no line number. The warnings among them still pass
    // through collapse afterwards, where equal ones are merged.
    for (const std::string& error : course.errors)
        report.errors.push_back(where + error);
    for (const std::string& warning : course.warnings)
        report.warnings.push_back(where + warning);
}

} // namespace Birdivane
