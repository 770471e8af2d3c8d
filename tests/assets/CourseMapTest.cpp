#include "CourseMapFile.hpp"
#include "../support/ShippedCourses.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <queue>
#include <set>
#include <string>

namespace
{
// The part of the map the 1920 x 1080 screen shows with the game's offset (-64, -36).
const sf::FloatRect screen(64.f, 36.f, 1920.f, 1080.f);

sf::FloatRect boxOf(const CourseMapFile::Object& o)
{
    return {static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.width),
            static_cast<float>(o.height)};
}

bool isBall(const CourseMapFile::Object& o)
{
    return !o.get("Radius").empty();
}

bool isTrigger(const CourseMapFile::Object& o)
{
    return o.get("IsTrigger") == "true";
}

// Solid, immovable parts of the course: walls and blocks (the car moves, balls roll).
bool isFixedObstacle(const CourseMapFile::Object& o)
{
    return o.width > 0 && o.height > 0 && !isBall(o) && !isTrigger(o) && o.name != "car";
}

bool circleTouches(float cx, float cy, float r, const sf::FloatRect& box)
{
    const float nx = std::max(box.left, std::min(cx, box.left + box.width));
    const float ny = std::max(box.top, std::min(cy, box.top + box.height));
    return (cx - nx) * (cx - nx) + (cy - ny) * (cy - ny) < r * r;
}

// Every shipped course is held to the same rules.
class CourseMap : public ::testing::TestWithParam<std::string>
{
protected:
    CourseMapFile map{"../assets/" + GetParam()};

    CourseMapFile::Object only(const std::string& name) const
    {
        const auto found = map.named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? CourseMapFile::Object{} : found.front();
    }

    std::vector<CourseMapFile::Object> goalLocations() const
    {
        std::vector<CourseMapFile::Object> result;
        for (int k = 0;; ++k)
        {
            const auto found = map.named("goalLocation" + std::to_string(k));
            if (found.empty())
                return result;
            result.push_back(found.front());
        }
    }
};
} // namespace

TEST_P(CourseMap, IsAnOrthogonalMapOf64By36TilesOf32Pixels)
{
    EXPECT_EQ(map.orientation, "orthogonal");
    EXPECT_EQ(map.width, 64);
    EXPECT_EQ(map.height, 36);
    EXPECT_EQ(map.tileWidth, 32);
    EXPECT_EQ(map.tileHeight, 32);
}

// Each tileset image loads from the asset folder, is a whole number of tiles wide and is
// listed in rising order of first tile number, as the loader expects; every tile number
// in the layers lands inside some tileset's picture.
TEST_P(CourseMap, TilesetsLoadAndEveryTileNumberFindsItsPicture)
{
    ASSERT_FALSE(map.tilesets.empty());
    std::vector<int> ends;
    for (std::size_t i = 0; i < map.tilesets.size(); ++i)
    {
        const auto& t = map.tilesets[i];
        SCOPED_TRACE(t.name);
        EXPECT_FALSE(t.name.empty());
        sf::Image image;
        // A tileset's picture is named relative to the map's own folder.
        const std::string folder = GetParam().substr(0, GetParam().find_last_of('/') + 1);
        ASSERT_TRUE(image.loadFromFile("../assets/" + folder + t.imageSource));
        EXPECT_EQ(image.getSize().x % 32, 0u);
        EXPECT_EQ(image.getSize().y % 32, 0u);
        if (i > 0)
        {
            EXPECT_GE(t.firstGid, ends.back());
        }
        ends.push_back(t.firstGid + static_cast<int>(image.getSize().x / 32 * (image.getSize().y / 32)));
    }
    for (const auto& layer : map.layers)
        for (int gid : layer.tiles)
        {
            if (gid == 0)
                continue;
            bool found = false;
            for (std::size_t i = 0; i < map.tilesets.size(); ++i)
                found = found || (gid >= map.tilesets[i].firstGid && gid < ends[i]);
            ASSERT_TRUE(found) << "tile " << gid << " in layer " << layer.name;
        }
}

TEST_P(CourseMap, GroundDetailsAndOverlayLayersCoverTheMapOnRenderLayersZeroToTwo)
{
    ASSERT_EQ(map.layers.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const auto& layer = map.layers[static_cast<std::size_t>(i)];
        SCOPED_TRACE(layer.name);
        EXPECT_EQ(layer.width, 64);
        EXPECT_EQ(layer.height, 36);
        EXPECT_EQ(layer.tiles.size(), 64u * 36u);
        ASSERT_EQ(layer.properties.size(), 1u);
        EXPECT_EQ(layer.properties[0].first, "Layer");
        EXPECT_EQ(layer.properties[0].second, std::to_string(i));
    }
    for (int gid : map.layers[0].tiles)
        ASSERT_NE(gid, 0) << "the ground layer leaves no hole";
}

// Property names are matched exactly by the loader: a misspelt one would silently do
// nothing. Values must read the way the loader reads them.
TEST_P(CourseMap, EveryObjectPropertyIsKnownAndWellFormed)
{
    const std::set<std::string> decimals{"Mass", "Drag", "Bounciness", "Radius", "OutlineThickness", "TextureOffsetX",
                                         "TextureOffsetY"};
    const std::set<std::string> integers{"Layer", "TextureRectLeft", "TextureRectTop", "TextureWidth", "TextureHeight",
                                         "TextureZoom"};
    const std::set<std::string> flags{"IsTrigger", "IsActive", "TextureRepeated"};
    const std::set<std::string> colours{"FillColor", "OutlineColor"};
    for (const auto& o : map.objects)
        for (const auto& [name, value] : o.properties)
        {
            SCOPED_TRACE(o.name + "." + name + " = " + value);
            char* end = nullptr;
            if (decimals.count(name))
            {
                std::strtof(value.c_str(), &end);
                EXPECT_TRUE(end != value.c_str() && *end == '\0');
            }
            else if (integers.count(name))
            {
                std::strtol(value.c_str(), &end, 10);
                EXPECT_TRUE(end != value.c_str() && *end == '\0');
            }
            else if (flags.count(name))
                EXPECT_TRUE(value == "true" || value == "false");
            else if (colours.count(name))
                EXPECT_TRUE(value.size() == 9 && value[0] == '#' &&
                            value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos);
            else if (name == "Texture")
                EXPECT_TRUE(std::filesystem::exists("../assets/" + value));
            else
                ADD_FAILURE() << "unknown property";
        }
}

TEST_P(CourseMap, FourHiddenBallsWithTheirOwnRepeatedTextures)
{
    std::set<std::string> textures;
    for (int p = 1; p <= 4; ++p)
    {
        const auto ball = only("player" + std::to_string(p));
        SCOPED_TRACE(ball.name);
        const float radius = ball.number("Radius");
        EXPECT_GT(radius, 0.f);
        EXPECT_EQ(ball.width, static_cast<int>(2 * radius));
        EXPECT_EQ(ball.height, static_cast<int>(2 * radius));
        EXPECT_GT(ball.number("Mass"), 0.f);
        EXPECT_EQ(ball.get("IsActive"), "false") << "balls of absent players must stay hidden";
        EXPECT_EQ(ball.get("Layer"), "7");
        EXPECT_EQ(ball.get("TextureRepeated"), "true");
        EXPECT_GE(ball.number("TextureZoom"), 1.f);
        EXPECT_NE(ball.get("IsTrigger"), "true");
        textures.insert(ball.get("Texture"));
    }
    EXPECT_EQ(textures.size(), 4u) << "each player has a ball of its own colour";
}

// A full shot gives 10000 / mass / 100 pixels per second; drag d lets it roll about
// speed / d pixels. On grass that should be a good part of the field, not all of it;
// sand should stop it early and the road and ice let it run on.
TEST_P(CourseMap, DragsGiveSensibleRollingDistances)
{
    const auto ball = only("player1");
    const float speed = 10000.f / ball.number("Mass") / 100.f;
    const float onGrass = speed / ball.number("Drag");
    EXPECT_GT(onGrass, 0.3f * 1792.f);
    EXPECT_LT(onGrass, 0.6f * 1792.f);
    for (const auto& sand : map.named("sand"))
        EXPECT_LT(speed / sand.number("Drag"), onGrass / 2.f);
    for (const auto& road : map.named("road"))
        EXPECT_GT(speed / road.number("Drag"), onGrass);
    for (const auto& ice : map.named("ice"))
        EXPECT_GT(speed / ice.number("Drag"), onGrass);
}

TEST_P(CourseMap, ZonesAreTriggersAndTheGoalIsDrawnUnderTheBalls)
{
    for (const char* name : {"water", "sand", "road", "ice"})
    {
        const auto zones = map.named(name);
        if (std::string(name) != "ice")
        {
            EXPECT_FALSE(zones.empty()) << name;
        }
        for (const auto& zone : zones)
        {
            EXPECT_EQ(zone.get("IsTrigger"), "true") << name;
            EXPECT_GT(zone.width, 0);
            EXPECT_GT(zone.height, 0);
        }
    }
    const auto goal = only("goalZone");
    EXPECT_EQ(goal.get("IsTrigger"), "true");
    EXPECT_EQ(goal.get("Layer"), "3");
    EXPECT_FALSE(goal.get("Texture").empty());
    EXPECT_GT(goal.width, 0);
}

// Walls and blocks never move and are at least 96 pixels thick both ways, so a fast ball
// cannot cross one in a single step; the outer frame keeps every ball on the screen.
TEST_P(CourseMap, FixedObstaclesAreImmovableAndThick)
{
    int obstacles = 0;
    for (const auto& o : map.objects)
    {
        if (!isFixedObstacle(o))
            continue;
        ++obstacles;
        SCOPED_TRACE(o.name + " at " + std::to_string(o.x) + "," + std::to_string(o.y));
        EXPECT_EQ(o.number("Mass"), 0.f);
        EXPECT_GE(o.width, 96);
        EXPECT_GE(o.height, 96);
        EXPECT_GT(o.number("Bounciness"), 0.f);
    }
    EXPECT_GE(obstacles, 5) << "four outer walls and at least one block";
}

// The car drives 400 pixels down from where the map puts it: its whole lane lies on the
// road, inside the field.
TEST_P(CourseMap, CarLaneLiesOnTheRoad)
{
    const auto car = only("car");
    EXPECT_EQ(car.number("Mass"), 0.f);
    EXPECT_EQ(car.get("Layer"), "5");
    EXPECT_NE(car.get("IsTrigger"), "true");
    const sf::FloatRect lane(static_cast<float>(car.x), static_cast<float>(car.y), static_cast<float>(car.width),
                             static_cast<float>(car.height + 400));
    bool onRoad = false;
    for (const auto& road : map.named("road"))
    {
        const sf::FloatRect r = boxOf(road);
        onRoad = onRoad || (r.contains(lane.left, lane.top) &&
                            r.contains(lane.left + lane.width - 1.f, lane.top + lane.height - 1.f));
    }
    EXPECT_TRUE(onRoad);
}

// The goal zone has at least four places, spread out, each on the screen and clear of
// water and walls; the first is where the zone starts, equally far from every tee.
TEST_P(CourseMap, GoalPlacesAreOnTheFieldAndTheFirstIsFairToEveryone)
{
    const auto goal = only("goalZone");
    const auto places = goalLocations();
    ASSERT_GE(places.size(), 4u);
    EXPECT_EQ(places[0].x, goal.x);
    EXPECT_EQ(places[0].y, goal.y);
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.width, 0);
        EXPECT_EQ(place.height, 0);
        const sf::FloatRect zone(static_cast<float>(place.x), static_cast<float>(place.y),
                                 static_cast<float>(goal.width), static_cast<float>(goal.height));
        EXPECT_TRUE(screen.contains(zone.left, zone.top) &&
                    screen.contains(zone.left + zone.width, zone.top + zone.height));
        for (const auto& o : map.objects)
        {
            if (isFixedObstacle(o) || o.name == "water")
            {
                EXPECT_FALSE(zone.intersects(boxOf(o))) << "overlaps " << o.name;
            }
        }
    }
    const float gx = static_cast<float>(places[0].x + goal.width / 2);
    const float gy = static_cast<float>(places[0].y + goal.height / 2);
    float first = -1.f;
    for (int p = 1; p <= 4; ++p)
    {
        const auto ball = only("player" + std::to_string(p));
        const float r = ball.number("Radius");
        const float d = std::hypot(static_cast<float>(ball.x) + r - gx, static_cast<float>(ball.y) + r - gy);
        if (first < 0.f)
            first = d;
        EXPECT_NEAR(d, first, 1.f) << ball.name;
    }
}

// Searching the field on an 8-pixel grid for places a ball's centre can be without
// touching a wall, a block or water: from every tee, every goal place can be reached.
TEST_P(CourseMap, EveryGoalPlaceCanBeReachedFromEveryTee)
{
    const auto goal = only("goalZone");
    const float radius = only("player1").number("Radius");
    const int step = 8;
    const int columns = 64 * 32 / step;
    const int rows = 36 * 32 / step;
    std::vector<char> open(static_cast<std::size_t>(columns * rows), 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const float x = static_cast<float>(c * step + step / 2);
            const float y = static_cast<float>(r * step + step / 2);
            for (const auto& o : map.objects)
                if ((isFixedObstacle(o) || o.name == "water") && circleTouches(x, y, radius, boxOf(o)))
                    open[static_cast<std::size_t>(r * columns + c)] = 0;
        }
    const auto cellOf = [step, columns](float x, float y) {
        return static_cast<int>(y) / step * columns + static_cast<int>(x) / step;
    };
    for (int p = 1; p <= 4; ++p)
    {
        const auto ball = only("player" + std::to_string(p));
        SCOPED_TRACE(ball.name);
        std::vector<char> seen(open.size(), 0);
        std::queue<int> todo;
        const int start = cellOf(static_cast<float>(ball.x) + radius, static_cast<float>(ball.y) + radius);
        ASSERT_TRUE(open[static_cast<std::size_t>(start)]) << "the tee itself is blocked";
        todo.push(start);
        seen[static_cast<std::size_t>(start)] = 1;
        while (!todo.empty())
        {
            const int at = todo.front();
            todo.pop();
            const int c = at % columns;
            const int r = at / columns;
            for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            {
                const int nc = c + dc;
                const int nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= columns || nr >= rows)
                    continue;
                const std::size_t next = static_cast<std::size_t>(nr * columns + nc);
                if (open[next] && !seen[next])
                {
                    seen[next] = 1;
                    todo.push(static_cast<int>(next));
                }
            }
        }
        for (const auto& place : goalLocations())
            EXPECT_TRUE(seen[static_cast<std::size_t>(cellOf(static_cast<float>(place.x + goal.width / 2),
                                                             static_cast<float>(place.y + goal.height / 2)))])
                << place.name;
    }
}

// Balls start on open ground: not in water, sand, on the road or in the goal.
TEST_P(CourseMap, TeesAreClearOfEveryZoneAndObstacle)
{
    for (int p = 1; p <= 4; ++p)
    {
        const auto ball = only("player" + std::to_string(p));
        const float r = ball.number("Radius");
        const float cx = static_cast<float>(ball.x) + r;
        const float cy = static_cast<float>(ball.y) + r;
        EXPECT_TRUE(screen.contains(cx, cy)) << ball.name;
        for (const auto& o : map.objects)
        {
            if (o.width > 0 && o.height > 0 && !isBall(o))
            {
                EXPECT_FALSE(circleTouches(cx, cy, r, boxOf(o))) << ball.name << " touches " << o.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, CourseMap, ::testing::ValuesIn(shippedCourses),
                         [](const ::testing::TestParamInfo<std::string>& info) { return courseTestName(info.param); });

// Every shipped course names itself, and no two share a name.
TEST(CourseNames, EveryCourseInTheFolderHasItsOwnName)
{
    std::set<std::string> names;
    for (const std::string& course : shippedCourses)
    {
        const CourseMapFile map("../assets/" + course);
        const auto name = map.properties.find("name");
        ASSERT_NE(name, map.properties.end()) << course;
        EXPECT_FALSE(name->second.empty()) << course;
        EXPECT_TRUE(names.insert(name->second).second) << course << " repeats the name " << name->second;
    }
}

// The game keys a tileset's picture by the tileset's name, so a name used by two courses
// for two pictures would show the first course's picture on the second.
TEST(CourseNames, ATilesetNameMeansOnePictureInEveryCourse)
{
    std::map<std::string, std::string> pictureOf;
    for (const std::string& course : shippedCourses)
    {
        const CourseMapFile map("../assets/" + course);
        const std::filesystem::path folder = std::filesystem::path(course).parent_path();
        for (const auto& tileset : map.tilesets)
        {
            const std::string picture = (folder / tileset.imageSource).lexically_normal().generic_string();
            const auto known = pictureOf.emplace(tileset.name, picture).first;
            EXPECT_EQ(known->second, picture) << course << ": tileset \"" << tileset.name << "\"";
        }
    }
}
