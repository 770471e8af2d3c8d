/*
 * Judges a course in two stages: ofFile looks at the file's size before it is read, and of looks
 * at the finished blueprint. In of, the map's size is checked first, then the objects gathered by
 * name are searched for the balls, the zones and the run of goal locations. Errors and warnings
 * pile up in one CourseCheck in the order the checks run. That order matters, because require
 * throws only the first error.
 */
#include "game/courses/CourseCheck.hpp"

#include "game/courses/CourseNames.hpp"
#include "game/courses/CourseObject.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "map/MapBlueprint.hpp"
#include "map/MapError.hpp"
#include "gui/PictureHeader.hpp"
#include "map/TmxMap.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

namespace Birdivane
{

namespace
{

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// characters are taken as unsigned char since std::tolower is undefined for negative values other
// than EOF.
bool sameLetters(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// "goalLocation" followed by up to six digits; `index` is their value.
bool isGoalLocation(const std::string& name, int& index)
{
    const std::string prefix = "goalLocation";
    // The prefix has 12 characters, so only names of 13 to 18 can pass: "goalLocation" alone has
    // no number, and six digits keep std::stoi at 999999 or below, where it cannot overflow.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name.size() > prefix.size() + 6)
        return false;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Leading zeros are lost here: "goalLocation07" gives 7. The caller compares the name with
    // goalLocationName(index) to catch that.
    index = std::stoi(digits);
    return true;
}

// A course is drawn whole into one picture (its card's, the match's), so its size in
// pixels is bound as a picture's is; and its size is what its layers hold, not a figure
// the file merely declares.
void checkSize(const Quarnel::TmxMap& map, CourseCheck& check)
{
    for (const Quarnel::TmxLayer& layer : map.layers)
        if (layer.width != map.width || layer.height != map.height)
        {
            check.errors.push_back(
                Quarnel::MapError::place("layer", layer.name) + " " +
                fillIn(fillIn(fillIn(fillIn(tr("is {width} x {height} tiles, but the map declares {mapWidth} x {mapHeight}"),
                                            "width", std::to_string(layer.width)),
                                     "height", std::to_string(layer.height)),
                              "mapWidth", std::to_string(map.width)),
                       "mapHeight", std::to_string(map.height)));
            // One mismatched layer is enough to refuse the map, so later layers add no further
            // errors.
            break;
        }
    // Widened before multiplying: 50000 tiles of 50000 pixels make 2500000000, which a 32-bit int
    // cannot hold, and a wrapped product could slip under the bound.
    const long long width = static_cast<long long>(map.width) * map.tileWidth;
    const long long height = static_cast<long long>(map.height) * map.tileHeight;
    constexpr long long bound = bgui::PictureHeader::maxSide;
    if (width > bound || height > bound)
        check.errors.push_back(fillIn(fillIn(fillIn(fillIn(tr("the map is {width} x {height} pixels, more than the "
                                                              "{bound} x {bound} a course may be"),
                                                           "width", std::to_string(width)),
                                                    "height", std::to_string(height)),
                                             "bound", std::to_string(bound)),
                                      "bound", std::to_string(bound)));
}

std::string quoted(const std::string& name)
{
    return "object \"" + name + "\"";
}

} // namespace

CourseCheck CourseCheck::ofFile(const std::string& path)
{
    CourseCheck check;
    constexpr std::uintmax_t megabyte = 1024u * 1024u;
    std::error_code error;
    // With an error code file_size reports failure instead of throwing, so an unmeasurable file
    // leaves the check empty.
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // Exactly 16 MB passes. One byte more is refused and shown as 17 MB, since (16777217 +
    // 1048575) / 1048576 is 17.
    if (!error && bytes > maxFileBytes)
        // Rounded up, so a file just over the bound is never said to be the bound itself.
        check.errors.push_back(fillIn(fillIn(tr("the file is {size} MB, more than the {bound} MB a course may have"),
                                             "size", std::to_string((bytes + megabyte - 1) / megabyte)),
                                      "bound", std::to_string(maxFileBytes / megabyte)));
    return check;
}

CourseCheck CourseCheck::of(const Quarnel::MapBlueprint& blueprint)
{
    CourseCheck check;
    checkSize(*blueprint.map, check);
    // The entries point at plans inside the blueprint, and find returns pointers into this vector,
    // so neither may change while the checks below run.
    const std::vector<CourseObject> named = CourseObject::gather(blueprint);
    const auto find = [&](const std::string& name) -> const CourseObject* {
        for (const CourseObject& entry : named)
            if (entry.name == name)
                return &entry;
        return nullptr;
    };

    // All missing names go into one error, so a map maker sees the whole list at once: without the
    // third ball and the car it reads "player3", "car".
    std::string missing;
    for (const std::string& name : requiredObjectNames())
        if (!find(name))
            missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
    if (!missing.empty())
        check.errors.push_back(fillIn(tr("the game needs objects that the map lacks: {names}"), "names", missing));

    for (int player = 1; player <= maxPlayers; ++player)
    {
        const std::string name = ballName(player);
        const CourseObject* ball = find(name);
        // An absent ball is already in the error above, so it is not reported twice.
        if (!ball)
            continue;
        // Circles are counted over all parts of that name, so any part may supply the ball's
        // shape. The mass is read from the first part alone, because that one gives the body.
        if (ball->circleShapes == 0)
            check.errors.push_back(quoted(name) + " " + tr("has no circle shape: a ball needs a Radius and a width and height"));
        else if (ball->first->settings.mass == 0.f)
            check.warnings.push_back(quoted(name) + " " + tr("has Mass 0, so no shot can move it"));
    }
    std::vector<const char*> zoneNames(fieldObjectNames.begin(), fieldObjectNames.end());
    // Added to this list but not to the required names, so its absence is no error, while a
    // present one is held to the same shape rules.
    zoneNames.push_back(optionalDragZoneName);
    for (const char* name : zoneNames)
    {
        const CourseObject* entry = find(name);
        if (!entry)
            continue;
        // No shape at all is an error. Solid shapes only bring a warning, and the car is exempt
        // from it.
        if (entry->shapes.empty())
            check.errors.push_back(quoted(name) + " " + tr("has no shape (give it a width and height)"));
        else if (std::string(name) != "car" && entry->solidShapes > 0)
            check.warnings.push_back(quoted(name) + " " +
                                     tr("has solid shapes that balls bounce off instead of entering (set IsTrigger "
                                        "true)"));
    }

    std::set<int> locations;
    for (const CourseObject& entry : named)
    {
        int index = 0;
        if (isGoalLocation(entry.name, index))
        {
            // "goalLocation01" reads as 1, but the name built for 1 is "goalLocation1". Such an
            // object is warned about and stays out of the set, so it cannot fill a gap in the
            // numbering.
            if (entry.name != goalLocationName(index))
                check.warnings.push_back(quoted(entry.name) + " " +
                                         fillIn(tr("is never found: the game looks for \"{name}\""), "name",
                                                goalLocationName(index)));
            else
                locations.insert(index);
            if (entry.solidShapes > 0)
                check.warnings.push_back(quoted(entry.name) + " " +
                                         tr("has a solid shape that balls bounce off; goal locations only need a "
                                            "position"));
            continue;
        }
        // Catches "Player1" for "player1". The exact name is still absent, so the missing-objects
        // error appears as well; this warning tells the map maker why.
        for (const std::string& gameName : requiredObjectNames())
            if (entry.name != gameName && sameLetters(entry.name, gameName))
                check.warnings.push_back(quoted(entry.name) + " " +
                                         fillIn(tr("is not \"{name}\": names are case-sensitive"), "name", gameName));
        // Names that passed isGoalLocation never get here, so what remains is a different case, a
        // missing or overlong number, or other characters after the prefix.
        if (entry.name.size() >= 12 && sameLetters(entry.name.substr(0, 12), "goalLocation"))
            check.warnings.push_back(quoted(entry.name) + " " +
                                     tr("is never found: goal locations are named goalLocation0, goalLocation1, ..."));
    }
    // Counts the unbroken run from 0: with 0, 1 and 3 present, count stops at 2. With only 1 and 2
    // it stays 0, and the course is refused.
    int count = 0;
    while (locations.count(count))
        ++count;
    if (count < 2)
        check.errors.push_back(fillIn(tr("the goal zone needs at least two goal locations (\"goalLocation0\" and "
                                         "\"goalLocation1\"); found {count}"),
                                      "count", std::to_string(count)));
    // Numbers beyond the gap are unreachable: in the example of 0, 1 and 3, goalLocation3 is
    // warned about, naming goalLocation2 as the missing one.
    for (int index : locations)
        if (index > count)
            check.warnings.push_back(quoted(goalLocationName(index)) + " " +
                                     fillIn(tr("is never used: the game stops at the first missing number, {name}"),
                                            "name", goalLocationName(count)));
    return check;
}

void CourseCheck::require(const Quarnel::MapBlueprint& blueprint)
{
    // Warnings are dropped here; they never stop a match.
    const CourseCheck check = of(blueprint);
    if (!check.errors.empty())
        throw Quarnel::MapError(blueprint.file, 0, check.errors.front());
}

} // namespace Birdivane
