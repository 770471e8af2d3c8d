// Hand-made maps saved in the editor's styles (tiles of other sizes, margins and spacing,
// templates, group and image layers, infinite, zstd, isometric...) with the verdict each
// must get. The map checker and the game's own loading must agree on every one: refused
// by both for the same reason, or played by both.

#include "engine/AssetManager.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/courses/CourseCheck.hpp"
#include "map/MapError.hpp"
#include "map/MapLoader.hpp"
#include "physics/PhysicsManager.hpp"
#include "tests/map/MapFixture.hpp"
#include "tools/mapcheck/MapChecker.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Quarnel;

namespace
{

// The editor maps with the pictures they name, in a throw-away asset folder.
class EditorMaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(BIRDIVANE_TEST_DATA) + "/editor-maps"))
        {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            fixture.write(entry.path().filename().string(), text.str());
        }
        fixture.writeTiles("tiles.png", 4, 2);
        fixture.writeTiles("trees.png", 3, 4); // 96 x 128: four 48 x 64 trees
        fixture.writeTiles("goal.png", 1, 1);
        fixture.writeTiles("car.png", 1, 1);
        fixture.writeTiles("ball.png", 1, 1);
        clearField();
    }

    void TearDown() override { clearField(); }

    static void clearField()
    {
        RenderManager::getInstance().clear();
        PhysicsManager::getInstance().clearShapes();
        GameObjectManager::getInstance().clear();
    }

    // The game's verdict: "" when a match can be built, else the refusal it shows.
    std::string playVerdict(const std::string& map)
    {
        clearField();
        try
        {
            MapLoader(fixture.assets()).loadMap(map, {}, Birdivane::CourseCheck::require);
        }
        catch (const MapError& error)
        {
            return error.what();
        }
        return "";
    }

    MapFixture fixture;
};

} // namespace

TEST_F(EditorMaps, CheckerAndGameGiveEachMapTheSameVerdict)
{
    struct Case
    {
        const char* map;
        std::string refusal; // after the asset folder; empty when the map plays
    };
    const Case cases[] = {
        {"odd-tile-sizes.tmx", ""},
        {"margins-spacing.tmx", ""},
        {"margin-too-wide.tmx", "margin-too-wide.tmx:3: tileset \"wide-margin\": image \"tiles.png\" is 128 pixels "
                                "wide, too narrow for one 32-pixel tile after its margin of 100 pixels"},
        {"template-object.tmx", "template-object.tmx:44: object \"car\": takes its values from template \"car.tx\", "
                                "which the game does not read (detach the template in the editor)"},
        {"group-layers.tmx", "group-layers.tmx:15: group layer \"decoration\": layers inside group layers are not "
                             "supported (move them out of the group)"},
        {"image-layer.tmx", "image-layer.tmx:15: image layer \"sky\": image layers are not supported (draw the "
                            "picture as a tileset or an object's Texture)"},
        {"infinite.tmx",
         "infinite.tmx:2: map: infinite maps are not supported (switch off Infinite in the map's properties)"},
        {"zstd.tmx", "zstd.tmx:8: layer \"ground\": unknown tile compression \"zstd\" (zlib, gzip or none)"},
        {"isometric.tmx", "isometric.tmx:2: map: orientation \"isometric\" is not supported; the game draws "
                          "orthogonal maps (a square grid) only"},
        {"missing-picture.tmx", "missing-picture.tmx:3: tileset \"lost\": image \"lost-tiles.png\" could not be "
                                "loaded (" +
                                    fixture.assets() + "lost-tiles.png: cannot be opened (No such file or directory))"},
        {"one-goal-location.tmx", "one-goal-location.tmx: the goal zone needs at least two goal locations "
                                  "(\"goalLocation0\" and \"goalLocation1\"); found 1"},
        {"negative-drag.tmx", "negative-drag.tmx:30: object \"road\": property Drag=\"-0.2\" is out of range (0 to "
                              "1000): below 0 drag speeds a body up without end"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.map);
        const Birdivane::MapCheckReport report = Birdivane::MapChecker(fixture.assets()).check(c.map);
        const std::string game = playVerdict(c.map);
        if (c.refusal.empty())
        {
            EXPECT_TRUE(report.errors.empty()) << report.errors.front();
            EXPECT_EQ(game, "");
            continue;
        }
        const std::string expected = fixture.assets() + c.refusal;
        ASSERT_FALSE(report.errors.empty());
        EXPECT_EQ(report.errors.front(), expected);
        EXPECT_EQ(game, expected);
    }
}

// A tileset named like one of the game's own pictures gets its own picture, and the
// game's stays as it was.
TEST_F(EditorMaps, ATilesetNamedLikeAGamePictureLeavesTheGamesPictureAlone)
{
    AssetManager& assets = AssetManager::getInstance();
    fixture.writeTiles("game-background.png", 1, 1);
    ASSERT_TRUE(assets.loadTexture("background", fixture.assets() + "game-background.png"));
    ASSERT_EQ(playVerdict("odd-tile-sizes.tmx"), "");
    EXPECT_EQ(assets.getTexture("background").getSize(), sf::Vector2u(32, 32));
    EXPECT_EQ(assets.getTexture("map:trees.png").getSize(), sf::Vector2u(96, 128));
}
