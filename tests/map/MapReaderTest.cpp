// Reading a whole map as the game does before building it: tilesets and their pictures,
// where each tile is cut and placed, object properties, and the faults that refuse a map.

#include "map/MapError.hpp"
#include "map/MapReader.hpp"
#include "map/TmxLayer.hpp"
#include "tests/map/FakePictures.hpp"
#include "tests/map/MapFixture.hpp"

#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <sstream>

using namespace Quarnel;

namespace
{

// Each test lists the pictures it needs with their sizes, writes a map into the asset folder, and
// lets a MapReader turn it into a blueprint whose numbers are then compared. GoogleTest builds a
// fresh fixture object for each TEST_F, so the picture list starts anew, while two reads inside
// one test share it. The free functions below build the XML of a tileset, a layer, an object or a
// property. A test joins these pieces, tmx() wraps them into a map, and either read() returns the
// blueprint or fault() returns the message of the refusal.
class MapReaderTest : public ::testing::Test
{
protected:
    // Writes the text as a file under the asset folder and reads it back by the same relative
    // name, so paths inside the map are resolved as from a real file. The MapReader lasts for one
    // call, but the picture store belongs to the test and outlives it. The offset is added to the
    // position of the tiles.
    MapBlueprint read(const std::string& text, sf::Vector2f offset = {}, const std::string& name = "course.tmx")
    {
        fixture.write(name, text);
        return MapReader(fixture.assets(), pictures).read(name, offset);
    }

    // Gives the message of the MapError that reading the text raises. Any other exception passes
    // through and fails the test, and a map that reads well gives a fixed text that matches none
    // of the expected messages.
    std::string fault(const std::string& text, const std::string& name = "course.tmx")
    {
        try
        {
            read(text, {}, name);
        }
        catch (const MapError& error)
        {
            // Messages name the file as opened; the test folder's name changes each run.
            std::string message = error.what();
            const std::string folder = fixture.assets();
            // Only a folder at the very start of the message is replaced. The folder text ends in
            // a slash, as names are appended to it directly, so "ASSETS/" needs its slash too. A
            // path quoted further on stays as the map wrote it.
            if (message.compare(0, folder.size(), folder) == 0)
                message.replace(0, folder.size(), "ASSETS/");
            return message;
        }
        return "(read without fault)";
    }

    // Makes a picture of this size available to the reader without any image file on disk. The key
    // is the full path the reader will ask for, so the name is given relative to the asset folder.
    // Call it before read(): a name that was not listed here counts as a picture that cannot be
    // loaded.
    void picture(const std::string& name, unsigned width, unsigned height)
    {
        pictures.files[fixture.assets() + name] = sf::Vector2u(width, height);
    }

    MapFixture fixture;
    FakePictures pictures;
};

std::string tilesetElement(const std::string& name, int firstGid, const std::string& image,
                           const std::string& extra = "")
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name +
           "\" tilewidth=\"32\" tileheight=\"32\"" + extra + "><image source=\"" + image + "\"/></tileset>\n";
}

// The tile text must hold width times height numbers, or the map is refused for its count before
// the case under test is reached. Extra attributes need a leading space here as well. The name
// "ground" comes back in the expected messages.
std::string layerElement(const std::string& tiles, int width, int height, const std::string& properties = "",
                         const std::string& extra = "")
{
    return "<layer name=\"ground\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\"" + extra + "><properties>" + properties + "</properties><data encoding=\"csv\">" + tiles +
           "</data></layer>\n";
}

// Wraps one object in a group of its own. Attributes passed in replace the default position, so
// they must give x and y again, since an object without x is refused.
std::string objectElement(const std::string& properties, const std::string& attributes = "x=\"0\" y=\"0\"")
{
    return "<objectgroup name=\"things\"><object name=\"thing\" " + attributes + "><properties>" + properties +
           "</properties></object></objectgroup>\n";
}

// Name and value go in unescaped, so neither may hold a quote, an ampersand or a less-than sign.
std::string property(const std::string& name, const std::string& value)
{
    return "<property name=\"" + name + "\" value=\"" + value + "\"/>";
}

} // namespace

// The two tilesets overlap on purpose: the first has tiles 1 to 104, the second starts at 101.
// Numbers 101 to 104 therefore fit both, and the one that starts last must win.
TEST_F(MapReaderTest, TilesAreCutFromTheirTilesetAndPlacedInTheirCells)
{
    picture("first.png", 256, 416); // 8 columns, 13 rows: tiles 1 to 104
    picture("second.png", 64, 64);
    // Thirty cells make the 10 x 3 layer, stored row by row, so the index of a cell is row times
    // 10 plus column.
    std::vector<std::string> cells(30, "0");
    cells[0] = "100"; // last tileset starting at or below 100: the first, k = 99
    cells[1] = "101"; // the second, k = 0
    cells[2] = "10";  // k = 9: column 1, row 1
    cells[23] = "1";  // column 3, row 2 of a layer 10 wide
    std::string tiles;
    for (const std::string& cell : cells)
        tiles += (tiles.empty() ? "" : ",") + cell;

    const MapBlueprint blueprint =
        read(tmx(tilesetElement("first", 1, "first.png") + tilesetElement("second", 101, "second.png") +
                 layerElement(tiles, 10, 3)),
             sf::Vector2f(-64.f, -36.f));

    // 256 / 32 gives 8 columns and 416 / 32 gives 13 rows, so 8 x 13 = 104 tiles.
    EXPECT_EQ(blueprint.tilesets[0].columns, 8);
    EXPECT_EQ(blueprint.tilesets[0].tileCount, 104);
    // Map pictures are kept under keys of their own, whatever the tilesets are called.
    EXPECT_EQ(pictures.loads, (std::vector<std::string>{"map:first.png <- " + fixture.assets() + "first.png",
                                                        "map:second.png <- " + fixture.assets() + "second.png"}));
    const std::vector<TilePlacement>& placed = blueprint.layers[0].tiles;
    ASSERT_EQ(placed.size(), 4u); // empty cells make no sprites
    EXPECT_EQ(placed[0].tileset, 0u);
    // Number 100 less the first number 1 is k = 99. Column 99 % 8 = 3 and row 99 / 8 = 12, which
    // gives x 3 * 32 = 96 and y 12 * 32 = 384.
    EXPECT_EQ(placed[0].textureRect, sf::IntRect(96, 384, 32, 32));
    EXPECT_EQ(placed[0].position, sf::Vector2f(-64.f, -36.f));
    EXPECT_EQ(placed[1].tileset, 1u);
    EXPECT_EQ(placed[1].textureRect, sf::IntRect(0, 0, 32, 32));
    EXPECT_EQ(placed[1].position, sf::Vector2f(32.f - 64.f, -36.f));
    EXPECT_EQ(placed[2].textureRect, sf::IntRect(32, 32, 32, 32));
    // Placements are packed without the empty cells, so the fourth placement is not cell 3. The
    // cell number kept with it leads back to the layer: 23 is row 2, column 3.
    EXPECT_EQ(placed[3].cell, 23u);
    EXPECT_EQ(placed[3].position, sf::Vector2f(3 * 32.f - 64.f, 2 * 32.f - 36.f));
}

// Four tiles and the three gaps between them need 1 + 4 * 32 + 3 * 2 = 135 pixels, which fits in
// 137. A fifth would need 135 + 2 + 32 = 169. Tile number 0 in the last cell is empty, so three
// tiles are placed.
TEST_F(MapReaderTest, SpacingAndMarginAreSkippedWhenCuttingTiles)
{
    picture("spaced.png", 137, 137); // margin 1, 4 tiles of 32 with 2 pixels between: 4 x 4 tiles
    const MapBlueprint blueprint =
        read(tmx(tilesetElement("spaced", 1, "spaced.png", " spacing=\"2\" margin=\"1\"") +
                 layerElement("1,6,16,0", 2, 2)));
    EXPECT_EQ(blueprint.tilesets[0].tileCount, 16);
    const auto& placed = blueprint.layers[0].tiles;
    // From one tile to the next is 32 + 2 = 34 pixels, counted from the margin of 1. Tile 1 starts
    // at 1, tile 6 (column 1, row 1) at 1 + 34 = 35, and tile 16 (column 3, row 3) at 1 + 3 * 34 =
    // 103.
    EXPECT_EQ(placed[0].textureRect, sf::IntRect(1, 1, 32, 32));
    EXPECT_EQ(placed[1].textureRect, sf::IntRect(35, 35, 32, 32));
    EXPECT_EQ(placed[2].textureRect, sf::IntRect(103, 103, 32, 32));
}

// Four layers show the rule in file order. The first has no Layer and nothing before it, so it
// gets 0. The second names Layer twice and the last one counts. The third takes over the second's
// 5, and the fourth sets its own. A layer that inherits its number is marked as not given.
TEST_F(MapReaderTest, RenderLayerComesFromTheLastLayerPropertyOrTheLayerBefore)
{
    picture("t.png", 64, 64);
    const MapBlueprint blueprint = read(tmx(
        tilesetElement("t", 1, "t.png") + layerElement("1", 1, 1) +
        layerElement("1", 1, 1, property("Layer", "3") + property("Layer", " 5th"), " opacity=\"0.5\"") +
        layerElement("1", 1, 1, property("layer", "9")) + layerElement("0", 1, 1, property("Layer", "2"))));
    ASSERT_EQ(blueprint.layers.size(), 4u);
    EXPECT_EQ(blueprint.layers[0].renderLayer, 0);
    EXPECT_FALSE(blueprint.layers[0].renderLayerGiven);
    // The value " 5th" reads as 5: a leading blank and text after the digits are accepted, while a
    // value with no number at the front, such as "top", is refused.
    EXPECT_EQ(blueprint.layers[1].renderLayer, 5);
    // 0.5 * 255 is 127.5, and the fraction is cut off rather than rounded up.
    EXPECT_EQ(blueprint.layers[1].alpha, 127);
    EXPECT_EQ(blueprint.layers[0].alpha, 255);
    EXPECT_EQ(blueprint.layers[2].renderLayer, 5); // "layer" in small letters is not read
    EXPECT_FALSE(blueprint.layers[2].renderLayerGiven);
    EXPECT_EQ(blueprint.layers[3].renderLayer, 2);
    // A layer with nothing but empty cells still keeps its place in the list, so blueprint layers
    // and map layers have the same index.
    EXPECT_TRUE(blueprint.layers[3].tiles.empty());
}

// SFML mirrors a sprite when its texture rectangle has a negative width or height, reading from
// the given edge backwards: {64, 32, -32, 32} runs from x 64 down to 32. The diagonal flag swaps x
// and y, which no such rectangle can do alone, so it becomes a quarter turn clockwise together
// with a mirrored rectangle.
TEST_F(MapReaderTest, FlipFlagsMirrorTheTextureRectangleAndTurnDiagonals)
{
    picture("t.png", 64, 64);
    // One row of the table is one cell of the layer. For a diagonal flip alone, a vertical mirror
    // sends (x, y) to (x, -y), and the quarter turn then gives (y, x), the swap that was wanted.
    // With the horizontal flag added, the two mirrors cancel and the plain rectangle is turned.
    struct Case
    {
        std::uint32_t flags;
        sf::IntRect rect;
        float rotation;
    };
    const std::uint32_t h = TmxLayer::FlippedHorizontally;
    const std::uint32_t v = TmxLayer::FlippedVertically;
    const std::uint32_t d = TmxLayer::FlippedDiagonally;
    // Tile 4 sits at (32, 32) in the picture.
    const Case cases[] = {
        {0, {32, 32, 32, 32}, 0.f},          {h, {64, 32, -32, 32}, 0.f},
        {v, {32, 64, 32, -32}, 0.f},         {h | v, {64, 64, -32, -32}, 0.f},
        {d, {32, 64, 32, -32}, 90.f},        {d | h, {32, 32, 32, 32}, 90.f},
        {d | v, {64, 64, -32, -32}, 90.f},   {d | h | v, {64, 32, -32, 32}, 90.f},
        {TmxLayer::RotatedHexagonal, {32, 32, 32, 32}, 0.f},
    };
    std::string tiles;
    // The flags sit in the high bits, so they can be joined to tile number 4 without disturbing
    // it. Tile 4 flipped horizontally is written as 2147483652, which is why the sum must be done
    // unsigned. The flag for hexagonal maps must also be taken off, or its number would lie far
    // past the last tile.
    for (const Case& c : cases)
        tiles += (tiles.empty() ? "" : ",") + std::to_string(4u | c.flags);
    const MapBlueprint blueprint = read(tmx(tilesetElement("t", 1, "t.png") + layerElement(tiles, 9, 1)));
    const auto& placed = blueprint.layers[0].tiles;
    ASSERT_EQ(placed.size(), 9u);
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        // Adds the index of the row to a failure message, since nine cases share the same
        // expectations.
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].textureRect, cases[i].rect);
        EXPECT_EQ(placed[i].rotation, cases[i].rotation);
        EXPECT_EQ(placed[i].position, sf::Vector2f(32.f * static_cast<float>(i), 0.f));
        // A quarter turn about the bottom-left corner keeps the tile in its cell.
        EXPECT_EQ(placed[i].origin, cases[i].rotation == 0.f ? sf::Vector2f() : sf::Vector2f(0.f, 32.f));
    }
}

// The map lies in maps/, the tileset in sets/ and the picture in sets/img/. Each source is
// relative to the file that names it, so one path has to be joined from two steps.
TEST_F(MapReaderTest, ExternalTilesetIsReadRelativeToTheMapAndItsPictureRelativeToItself)
{
    fixture.write("sets/desert.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset name="Desert" tilewidth="32" tileheight="32" spacing="1" margin="1" tilecount="48" columns="8">
 <image source="img/desert.png" trans="ff00ff" width="265" height="199"/>
</tileset>)");
    picture("sets/img/desert.png", 265, 199);
    const MapBlueprint blueprint = read(
        tmx("<tileset firstgid=\"1\" source=\"../sets/desert.tsx\"/>\n" + layerElement("48", 1, 1)), {},
        "maps/course.tmx");
    const TmxTileset& tileset = blueprint.map->tilesets[0];
    EXPECT_EQ(tileset.name, "Desert");
    EXPECT_EQ(tileset.spacing, 1);
    // The tileset file says "img/desert.png". The reader rewrites it relative to the map, so later
    // code need not know which file the tileset came from.
    EXPECT_EQ(tileset.imageSource, "../sets/img/desert.png");
    // The ".." step is resolved here: maps/ and ../ cancel out, which leaves one plain path under
    // the asset folder.
    EXPECT_EQ(blueprint.tilesets[0].path, fixture.assets() + "sets/img/desert.png");
    EXPECT_EQ(blueprint.tilesets[0].tileCount, 48);
    // Tile 48 has k = 47, so column 7 and row 5 of 8 columns. One step is 32 + 1 = 33 pixels,
    // which gives x 1 + 7 * 33 = 232 and y 1 + 5 * 33 = 166.
    EXPECT_EQ(blueprint.layers[0].tiles[0].textureRect, sf::IntRect(232, 166, 32, 32));
    // The colour is part of the key, so a masked picture does not share its entry with an unmasked
    // one from the same file.
    EXPECT_EQ(pictures.madeTransparent, std::vector<std::string>{"map:sets/img/desert.png#ff00ff 255,0,255"});

    // A second load finds the picture already stored: it is not masked twice.
    read(tmx("<tileset firstgid=\"1\" source=\"../sets/desert.tsx\"/>\n"), {}, "maps/course.tmx");
    EXPECT_EQ(pictures.madeTransparent.size(), 1u);
}

// The editor draws a tile of any size standing on its cell's bottom-left corner: taller
// tiles reach into the rows above, wider ones into the next column.
TEST_F(MapReaderTest, TilesOfAnotherSizeAreCutAtTheirOwnSizeAndStandOnTheirCell)
{
    picture("trees.png", 96, 128); // 48 x 64 tiles: 2 columns, 2 rows
    picture("small.png", 32, 32);  // 16 x 16 tiles: 2 columns, 2 rows
    const std::string trees = "<tileset firstgid=\"1\" name=\"trees\" tilewidth=\"48\" tileheight=\"64\"><image "
                              "source=\"trees.png\"/></tileset>\n";
    const std::string small = "<tileset firstgid=\"5\" name=\"small\" tilewidth=\"16\" tileheight=\"16\"><image "
                              "source=\"small.png\"/></tileset>\n";
    // Tile 3 of the trees with the diagonal flag, a quarter turn as in the flip test, here for a
    // tile that is not square.
    const std::string turned = std::to_string(3u | TmxLayer::FlippedDiagonally);
    const MapBlueprint blueprint =
        read(tmx(trees + small + layerElement("0,4,0,8," + turned + ",0", 3, 2)), sf::Vector2f(-64.f, -36.f));
    EXPECT_EQ(blueprint.tilesets[0].tileCount, 4);
    EXPECT_EQ(blueprint.tilesets[1].tileCount, 4);
    const auto& placed = blueprint.layers[0].tiles;
    ASSERT_EQ(placed.size(), 3u);
    // Tile 4 of the trees, in the cell at column 1, row 0 (its bottom at y 32).
    EXPECT_EQ(placed[0].textureRect, sf::IntRect(48, 64, 48, 64));
    // The bottom of row 0 is y 32. A tile 64 high starts 64 above it, and the offset takes off 36
    // more: 32 - 64 - 36 = -68.
    EXPECT_EQ(placed[0].position, sf::Vector2f(32.f - 64.f, 32.f - 64.f - 36.f));
    // Tile 8 is the small set's last: column 0, row 1 (bottom at y 64).
    EXPECT_EQ(placed[1].textureRect, sf::IntRect(16, 16, 16, 16));
    EXPECT_EQ(placed[1].position, sf::Vector2f(0.f - 64.f, 64.f - 16.f - 36.f));
    // A quarter-turned tree lies 64 wide and 48 high on column 1, row 1.
    EXPECT_EQ(placed[2].rotation, 90.f);
    EXPECT_EQ(placed[2].origin, sf::Vector2f(0.f, 64.f));
    // Turning about the bottom-left corner makes the position the top-left of the lying picture.
    // Its height is now the tile's width, so 48 and not 64 is taken from the row's bottom at 64:
    // 64 - 48 - 36 = -20.
    EXPECT_EQ(placed[2].position, sf::Vector2f(32.f - 64.f, 64.f - 48.f - 36.f));
}

// The lenient side of property reading: a number may be followed by text, the last of several
// equal names wins, names must match in upper and lower case, and unknown names are passed over.
// Texture needs both a listed picture and a Layer, or the object would be refused.
TEST_F(MapReaderTest, ObjectPropertiesAreReadTheGameWay)
{
    picture("ball.png", 32, 32);
    const MapBlueprint blueprint = read(tmx(objectElement(
        property("Mass", "2.5kg") + property("Layer", "1") + property("Layer", "4") + property("layer", "9") +
        property("IsActive", "True") + property("IsTrigger", "true") + property("FillColor", "#80ff0000") +
        property("OutlineColor", "#FF0A0B0C") + property("Texture", "ball.png") + property("Radius", "16") +
        property("Unknown", "whatever"))));
    const MapObjectSettings& s = blueprint.objects.at(0).settings;
    EXPECT_FLOAT_EQ(s.mass, 2.5f);
    EXPECT_EQ(s.layer, 4);
    EXPECT_FALSE(s.isActive); // only the exact word "true" is true
    EXPECT_TRUE(s.isTrigger);
    // The text is alpha first, but sf::Color takes alpha last: #80ff0000 has alpha 0x80 = 128 and
    // red 0xff = 255.
    EXPECT_EQ(s.fillColor, sf::Color(255, 0, 0, 128));
    EXPECT_EQ(s.outlineColor, sf::Color(10, 11, 12, 255));
    EXPECT_EQ(s.texture, "ball.png");
    EXPECT_TRUE(s.textureNewlyLoaded);
    EXPECT_TRUE(s.hasRadius);
    EXPECT_EQ(s.textureZoom, 1); // the zoom when none is given: one texel per pixel
}

// The fault is told twice: as a line on SFML's error stream with the name as asked for, and as a
// MapError with the full path.
TEST_F(MapReaderTest, AMapThatCannotBeOpenedWritesTheGameLineAndIsRefused)
{
    std::ostringstream errors;
    // sf::err() is one stream for the whole program, so its buffer is swapped for a local one to
    // catch the line and the old buffer is kept.
    std::streambuf* previous = sf::err().rdbuf(errors.rdbuf());
    std::string message;
    try
    {
        // Calls the reader directly, because read() would first write the file that has to be
        // absent.
        MapReader(fixture.assets(), pictures).read("nowhere.tmx", {});
    }
    catch (const MapError& error)
    {
        message = error.what();
    }
    // Must come before the local stream is destroyed, or later SFML messages would go to a buffer
    // that no longer exists.
    sf::err().rdbuf(previous);
    EXPECT_EQ(message, fixture.assets() + "nowhere.tmx: the map file cannot be opened (No such file or directory)");
    EXPECT_EQ(errors.str(), "loadMap: could not open file nowhere.tmx\n");
}

// Each fault of a map that parses but that the game cannot use.
TEST_F(MapReaderTest, UnusableMapsAreRefusedWithOneClearMessage)
{
    // The sizes fit the cases below: "t.png" holds 2 x 2 tiles, numbers 1 to 4, "narrow.png" is
    // less than one tile wide and "low.png" less than one tile high. "gone.png" is left out of the
    // list so that loading it fails.
    picture("t.png", 64, 64);
    picture("narrow.png", 16, 64);
    picture("low.png", 64, 8);
    const std::string t = tilesetElement("t", 1, "t.png");
    struct Case
    {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        // Tiles no tileset covers, pictures too small to cut.
        {tmx(tilesetElement("t", 5, "t.png") + layerElement("0,3", 2, 1)),
         "ASSETS/course.tmx:4: layer \"ground\": tile number 3 at column 1, row 0 is in no tileset"},
        {tmx(t + layerElement("1,2,3,5", 2, 2)),
         "ASSETS/course.tmx:4: layer \"ground\": tile number 5 at column 1, row 1 is past the last tile of tileset "
         "\"t\" (tiles 1 to 4)"},
        {tmx(layerElement("1", 1, 1)), "ASSETS/course.tmx:3: layer \"ground\": tile number 1 at column 0, row 0 is in no tileset"},
        {tmx(tilesetElement("n", 1, "narrow.png")),
         "ASSETS/course.tmx:3: tileset \"n\": image \"narrow.png\" is 16 pixels wide, too narrow for one 32-pixel "
         "tile"},
        {tmx(tilesetElement("l", 1, "low.png")),
         "ASSETS/course.tmx:3: tileset \"l\": image \"low.png\" is 8 pixels high, too low for one 32-pixel tile"},
        {tmx(tilesetElement("m", 1, "t.png", " margin=\"40\"")),
         "ASSETS/course.tmx:3: tileset \"m\": image \"t.png\" is 64 pixels wide, too narrow for one 32-pixel tile "
         "after its margin of 40 pixels"},
        // A picture that cannot be loaded is not stood in for by the default picture.
        {tmx(tilesetElement("gone", 1, "gone.png") + layerElement("3", 1, 1)),
         "ASSETS/course.tmx:3: tileset \"gone\": image \"gone.png\" could not be loaded"},
        {tmx(objectElement(property("Texture", "gone.png") + property("Layer", "1"))),
         "ASSETS/course.tmx:3: object \"thing\": property Texture=\"gone.png\" could not be loaded"},
        // The render layer of a tile layer.
        {tmx(t + layerElement("1", 1, 1, property("Layer", "top"))),
         "ASSETS/course.tmx:4: layer \"ground\": property Layer=\"top\" is not a whole number"},
        {tmx(t + layerElement("1", 1, 1, property("Layer", "-1"))),
         "ASSETS/course.tmx:4: layer \"ground\": property Layer=\"-1\" is below 0; render layers count from 0"},
        {tmx(t + layerElement("1", 1, 1, property("Layer", "1001"))),
         "ASSETS/course.tmx:4: layer \"ground\": property Layer=\"1001\" is above 1000, the highest render layer"},
        {tmx(objectElement(property("Layer", "2000000000"))),
         "ASSETS/course.tmx:3: object \"thing\": property Layer=\"2000000000\" is above 1000, the highest render "
         "layer"},
        {tmx(t + layerElement("1", 1, 1, property("Layer", "99999999999"))),
         "ASSETS/course.tmx:4: layer \"ground\": property Layer=\"99999999999\" is out of range"},
        // Paths that leave the asset folder.
        {tmx(tilesetElement("t", 1, "/usr/share/pixmaps/debian-logo.png")),
         "ASSETS/course.tmx:3: tileset \"t\": image \"/usr/share/pixmaps/debian-logo.png\" is an absolute path; a "
         "map may only use files under the asset folder"},
        {tmx(tilesetElement("t", 1, "tiles/../../t.png")),
         "ASSETS/course.tmx:3: tileset \"t\": image \"tiles/../../t.png\" climbs out of the asset folder; a map "
         "may only use files under it"},
        {tmx("<tileset firstgid=\"1\" source=\"C:\\tiles\\t.tsx\"/>"),
         "ASSETS/course.tmx:3: tileset file \"C:\\tiles\\t.tsx\" is an absolute path; a map may only use files "
         "under the asset folder"},
        {tmx("<tileset firstgid=\"1\" source=\"missing.tsx\"/>"),
         "ASSETS/course.tmx:3: tileset file \"missing.tsx\" cannot be opened (No such file or directory)"},
        {tmx(objectElement(property("Texture", "../secret.png") + property("Layer", "1"))),
         "ASSETS/course.tmx:3: object \"thing\": property Texture=\"../secret.png\" climbs out of the asset "
         "folder; a map may only use files under it"},
        {tmx(objectElement(property("Texture", "/etc/hostname") + property("Layer", "1"))),
         "ASSETS/course.tmx:3: object \"thing\": property Texture=\"/etc/hostname\" is an absolute path; a map may "
         "only use files under the asset folder"},
        // Object properties the game cannot use.
        {tmx(objectElement(property("Texture", "t.png"))),
         "ASSETS/course.tmx:3: object \"thing\": has Texture \"t.png\" but no Layer to draw it on (add a Layer "
         "property of 0 or more)"},
        {tmx(objectElement(property("Texture", "t.png") + property("Layer", "-1"))),
         "ASSETS/course.tmx:3: object \"thing\": has Texture \"t.png\" but no Layer to draw it on (add a Layer "
         "property of 0 or more)"},
        {tmx(objectElement(property("Mass", "heavy"))),
         "ASSETS/course.tmx:3: object \"thing\": property Mass=\"heavy\" is not a number"},
        {tmx(objectElement(property("Mass", "-2"))),
         "ASSETS/course.tmx:3: object \"thing\": property Mass=\"-2\" must not be negative"},
        // Body values that would make the physics explode.
        {tmx(objectElement(property("Mass", "1e-44"))),
         "ASSETS/course.tmx:3: object \"thing\": property Mass=\"1e-44\" is too light: a body that moves needs a "
         "Mass of at least 0.01 (use 0 for one that never moves)"},
        {tmx(objectElement(property("Mass", "0.009"))),
         "ASSETS/course.tmx:3: object \"thing\": property Mass=\"0.009\" is too light: a body that moves needs a "
         "Mass of at least 0.01 (use 0 for one that never moves)"},
        {tmx(objectElement(property("Drag", "-0.5"))),
         "ASSETS/course.tmx:3: object \"thing\": property Drag=\"-0.5\" is out of range (0 to 1000): below 0 drag "
         "speeds a body up without end"},
        {tmx(objectElement(property("Bounciness", "2.5"))),
         "ASSETS/course.tmx:3: object \"thing\": property Bounciness=\"2.5\" is out of range (0 to 2): below 0 a "
         "ball sinks into walls, above 2 every bounce throws it off faster"},
        {tmx(objectElement(property("Bounciness", "-0.1"))),
         "ASSETS/course.tmx:3: object \"thing\": property Bounciness=\"-0.1\" is out of range (0 to 2): below 0 a "
         "ball sinks into walls, above 2 every bounce throws it off faster"},
        {tmx(objectElement(property("Drag", "1e99"))),
         "ASSETS/course.tmx:3: object \"thing\": property Drag=\"1e99\" is out of range"},
        {tmx(objectElement(property("Bounciness", "nan"))),
         "ASSETS/course.tmx:3: object \"thing\": property Bounciness=\"nan\" is not a finite number"},
        {tmx(objectElement(property("TextureOffsetX", "-inf"))),
         "ASSETS/course.tmx:3: object \"thing\": property TextureOffsetX=\"-inf\" is not a finite number"},
        {tmx(objectElement(property("TextureOffsetY", "2e6"))),
         "ASSETS/course.tmx:3: object \"thing\": property TextureOffsetY=\"2e6\" is out of range (-1000000 to "
         "1000000)"},
        {tmx(objectElement(property("Radius", "-3"))),
         "ASSETS/course.tmx:3: object \"thing\": property Radius=\"-3\" is out of range (0 to 100000)"},
        {tmx(objectElement(property("TextureZoom", "5000"))),
         "ASSETS/course.tmx:3: object \"thing\": property TextureZoom=\"5000\" is out of range (-1000 to 1000)"},
        {tmx(objectElement(property("TextureWidth", "wide"))),
         "ASSETS/course.tmx:3: object \"thing\": property TextureWidth=\"wide\" is not a whole number"},
        {tmx(objectElement(property("Layer", "3000000000"))),
         "ASSETS/course.tmx:3: object \"thing\": property Layer=\"3000000000\" is out of range"},
        {tmx(objectElement(property("FillColor", "#ff"))),
         "ASSETS/course.tmx:3: object \"thing\": property FillColor=\"#ff\" is not a colour #aarrggbb (alpha, "
         "red, green, blue)"},
        {tmx(objectElement(property("OutlineColor", "#ff00ff"))),
         "ASSETS/course.tmx:3: object \"thing\": property OutlineColor=\"#ff00ff\" is not a colour #aarrggbb "
         "(alpha, red, green, blue)"},
        {tmx(objectElement(property("FillColor", "#ffgg0000"))),
         "ASSETS/course.tmx:3: object \"thing\": property FillColor=\"#ffgg0000\" is not a colour #aarrggbb "
         "(alpha, red, green, blue)"},
        {tmx("<objectgroup name=\"g\"><object name=\"course.tmx\" x=\"0\" y=\"0\"/></objectgroup>"),
         "ASSETS/course.tmx:3: object \"course.tmx\": has the map's own name, which the game keeps for the tile "
         "layers"},
    };
    // An expectation that fails does not end the loop, so one run reports each case that differs,
    // along with its map text. The last case relies on the default file name of fault(), since its
    // object is called "course.tmx" too.
    for (const Case& c : cases)
        EXPECT_EQ(fault(c.text), c.message) << c.text;
}
