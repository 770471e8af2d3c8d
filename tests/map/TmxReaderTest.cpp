// The map reader: the model it gives for the editor's files, and the one clear message
// it gives for broken ones.

#include "map/MapError.hpp"
#include "map/ParseTmxMap.hpp"
#include "tests/map/MapFixture.hpp"

#include <gtest/gtest.h>

using namespace Quarnel;

namespace
{

// Parses a map held in memory, so these tests need no files: expectations are compared with the
// returned TmxMap, or with the message parseFault() takes from a MapError. The text is copied into
// a writable buffer because parseTmxMap is handed a plain char pointer. That buffer is gone when
// the function returns, while the tests go on reading names and values, so the model must own its
// strings. The helpers below supply a tileset and a layer that tmx() wraps into a map.
std::unique_ptr<TmxMap> parse(const std::string& text, const std::string& file = "test.tmx")
{
    std::vector<char> buffer(text.begin(), text.end());
    // No length is passed along, so the zero at the end is what tells the parser where the text
    // stops.
    buffer.push_back('\0');
    return parseTmxMap(buffer.data(), file);
}

// The name "bad.tmx" has to reach the message, which starts with it. An exception of another type
// is not caught here and fails the test. The closing text stands for a map that was accepted, so a
// missing refusal shows up as a plain mismatch.
std::string parseFault(const std::string& text)
{
    try
    {
        parse(text, "bad.tmx");
    }
    catch (const MapError& error)
    {
        return error.what();
    }
    return "(read without fault)";
}

const std::string tileset = R"(<tileset firstgid="1" name="grass" tilewidth="32" tileheight="32">
  <image source="grass.png" width="256" height="64"/>
 </tileset>
)";

// With the default size of 2 x 2 the data must hold four tile numbers. Extra attributes are added
// inside the start tag and need a leading space.
std::string layer(const std::string& data, const std::string& extra = "", int width = 2, int height = 2)
{
    return "<layer name=\"ground\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\"" + extra + ">" + data + "</layer>\n";
}

} // namespace

// The tileset with first number 101 stands before the one with 1, which shows that the model keeps
// the order of the file and does not sort by first number.
TEST(TmxReader, ReadsMapTilesetsLayersAndObjectsInFileOrder)
{
    // The last two arguments of tmx() are the map's size in tiles, 10 x 5, which the layer of 2 x
    // 1 does not have to match.
    const auto map = parse(tmx(R"(<tileset firstgid="101" name="second" tilewidth="16" tileheight="8">
  <image source="b.png"/></tileset>
 <tileset firstgid="1" name="first" tilewidth="32" tileheight="32" spacing="2" margin="1">
  <image source="tiles/a.png" trans="ff00ff"/></tileset>
 <layer name="ground" width="2" height="1" opacity="0.5"><data encoding="csv">1,2</data></layer>
 <objectgroup name="hidden" visible="0"><object name="wall" type="Solid" x="7.5" y="-3.7"/></objectgroup>
 <objectgroup name="shown"><object x="1" y="2" width="30" height="40" gid="5"/></objectgroup>
)",
                               10, 5));
    EXPECT_EQ(map->width, 10);
    EXPECT_EQ(map->height, 5);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(map->orientation, "orthogonal");
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0].name, "second");
    EXPECT_EQ(map->tilesets[0].firstGid, 101);
    EXPECT_EQ(map->tilesets[0].tileWidth, 16);
    EXPECT_EQ(map->tilesets[0].tileHeight, 8);
    EXPECT_EQ(map->tilesets[1].imageSource, "tiles/a.png");
    EXPECT_EQ(map->tilesets[1].spacing, 2);
    EXPECT_EQ(map->tilesets[1].margin, 1);
    // The colour stays text without being turned into numbers here.
    EXPECT_EQ(map->tilesets[1].transparentColor, "ff00ff");

    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_FLOAT_EQ(map->layers[0].opacity, 0.5f);
    EXPECT_EQ(map->layers[0].tiles, (std::vector<int>{1, 2}));

    ASSERT_EQ(map->objectGroups.size(), 2u);
    // A hidden group is still read with its objects. It only carries the flag, and what to do with
    // it is left to the user of the model.
    EXPECT_FALSE(map->objectGroups[0].visible);
    EXPECT_TRUE(map->objectGroups[1].visible);
    const TmxObject& wall = map->objectGroups[0].objects.at(0);
    EXPECT_EQ(wall.name, "wall");
    EXPECT_EQ(wall.type, "Solid");
    EXPECT_EQ(wall.x, 7); // whole pixels: the fraction is cut off toward zero
    EXPECT_EQ(wall.y, -3);
    // Width, height and gid may be left out and then read as 0, unlike x, without which the object
    // is refused.
    EXPECT_EQ(wall.width, 0);
    EXPECT_EQ(wall.height, 0);
    EXPECT_EQ(wall.gid, 0);
    const TmxObject& unnamed = map->objectGroups[1].objects.at(0);
    // An object may go without a name, while a layer without one is refused.
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.width, 30);
    EXPECT_EQ(unnamed.height, 40);
    EXPECT_EQ(unnamed.gid, 5);
    EXPECT_EQ(unnamed.line, 9);
}

// The reference &#49; is the digit 1, so x="&#49;2" must become 12. That works only if references
// are decoded before the number is read. The three bytes in front of the second copy are the UTF-8
// byte order mark and must not count as text before the first element.
TEST(TmxReader, ByteOrderMarkAndEntityReferencesReadAsPlainText)
{
    const std::string text = tmx(R"(<objectgroup name="g"><object name="Salt &amp; Pepper" x="&#49;2" y="0"/></objectgroup>)");
    const auto plain = parse(text);
    const auto marked = parse("\xEF\xBB\xBF" + text);
    EXPECT_EQ(plain->objectGroups[0].objects[0].name, "Salt & Pepper");
    EXPECT_EQ(plain->objectGroups[0].objects[0].x, 12);
    EXPECT_EQ(marked->objectGroups[0].objects[0].name, "Salt & Pepper");
    EXPECT_EQ(marked->objectGroups[0].objects[0].x, 12);
}

// Blanks, tabs, empty lines and both kinds of line end may stand around a number, because commas
// alone separate the tiles.
TEST(TmxReader, LayerWithoutOpacityIsOpaqueAndTileTextMaySpanLines)
{
    const auto map = parse(tmx(tileset + layer("<data encoding=\"csv\">\n  1,\t2 ,\r\n3,\n\n   4  \n</data>")));
    EXPECT_FLOAT_EQ(map->layers[0].opacity, 1.f);
    EXPECT_EQ(map->layers[0].tiles, (std::vector<int>{1, 2, 3, 4}));
}

// Six ways to write the same four tiles must lead to one result. Data without an encoding is read
// as comma-separated text, or as <tile> elements when it holds those, and a <tile/> without gid is
// an empty cell. The plain base64 case has line breaks and blanks around it that must be skipped.
TEST(TmxReader, EveryTileEncodingOfTheEditorGivesTheSameTiles)
{
    // The fourth tile is flipped horizontally: the flag stays in the number's top bit.
    const std::vector<unsigned> tiles{1, 0, 7, 0x80000003u};
    // The model stores tile numbers as int, so the flagged number 2147483651 appears as a negative
    // value with the same 32 bits. Code that wants the flags has to convert it back to unsigned
    // first.
    const std::vector<int> expected{1, 0, 7, static_cast<int>(0x80000003u)};
    const std::string encodings[] = {
        "<data encoding=\"csv\">1,0,7,2147483651</data>",
        "<data>1,0,7,2147483651</data>",
        "<data><tile gid=\"1\"/><tile/><tile gid=\"7\"/><tile gid=\"2147483651\"/></data>",
        "<data encoding=\"base64\">\n   " + packTiles(tiles, "") + "\n  </data>",
        "<data encoding=\"base64\" compression=\"zlib\">" + packTiles(tiles, "zlib") + "</data>",
        "<data encoding=\"base64\" compression=\"gzip\">" + packTiles(tiles, "gzip") + "</data>",
    };
    for (const std::string& data : encodings)
    {
        // Shows which encoding failed by printing its data element.
        SCOPED_TRACE(data);
        EXPECT_EQ(parse(tmx(tileset + layer(data)))->layers[0].tiles, expected);
    }
}

// Equal names are both kept, in order, because choosing the last one is the map loader's task.
// Dropping duplicates here would take that choice away. The list after the layer's data is
// ignored, so "Late" does not appear and the count stays 2.
TEST(TmxReader, PropertiesKeepFileOrderAndOnlyTheFirstListCounts)
{
    const auto map = parse(tmx(tileset + R"(<layer name="l" width="1" height="1">
  <properties><property name="Layer" value="1"/><property name="Layer" value="2"/></properties>
  <data>0</data>
  <properties><property name="Late" value="x"/></properties>
 </layer>
 <objectgroup name="g"><object name="o" x="0" y="0">
  <properties>
   <property name="Mass" type="float" value="2"/>
   <property name="Note">two
lines</property>
   <property name="Mass" value="3"/>
  </properties>
 </object></objectgroup>
)"));
    const auto& layerProperties = map->layers[0].properties;
    ASSERT_EQ(layerProperties.size(), 2u);
    EXPECT_EQ(layerProperties[0].value, "1");
    EXPECT_EQ(layerProperties[1].value, "2");
    const auto& objectProperties = map->objectGroups[0].objects[0].properties;
    ASSERT_EQ(objectProperties.size(), 3u);
    EXPECT_EQ(objectProperties[0].name, "Mass");
    // The value stays text even where the file gives it the type "float". Turning it into a number
    // happens later, when the meaning of the name is known.
    EXPECT_EQ(objectProperties[0].value, "2");
    EXPECT_EQ(objectProperties[1].value, "two\nlines"); // the editor saves several lines as text
    EXPECT_EQ(objectProperties[2].value, "3");
}

// Things the editor shows but the game does not use lead to notes and not to a refusal, and the
// elements they belong to stay in the model. The "ball" gets no note about its ellipse, because
// its Radius property already says how round it is.
TEST(TmxReader, UnusedPartsAreNotedNotRead)
{
    const auto map = parse(tmx(tileset + R"(
)" + layer("<data>1,1,1,1</data>", " visible=\"0\" offsetx=\"4\"") +
                               R"(<objectgroup name="g">
  <object name="pond" x="0" y="0" width="9" height="9"><ellipse/></object>
  <object name="ball" x="0" y="0" width="9" height="9"><properties><property name="Radius" value="4"/></properties><ellipse/></object>
  <object name="fence" x="0" y="0"><polygon points="0,0 1,1"/></object>
  <object name="tree" gid="2147483650" x="0" y="0" rotation="90"/>
 </objectgroup>
)"));
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0].name, "ground");
    std::vector<std::string> notes;
    // Only the texts are compared. Their order follows the file, and one element may give several
    // notes, as "ground" and "tree" do.
    for (const TmxNote& note : map->notes)
        notes.push_back(note.text);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "layer \"ground\" is hidden in the editor, but the game draws it",
                         "layer \"ground\": its offset is not used; tiles are drawn in their cells",
                         "object \"pond\" is an ellipse; the game uses its bounding rectangle (or give it a Radius)",
                         "object \"fence\": its outline points are not used, only x, y, width and height",
                         "object \"tree\" is a tile object; the game does not draw its tile (use Texture and Layer)",
                         "object \"tree\": its rotation is not used",
                     }));
    // Index 3 is the fourth object, so none was dropped for its note. The gid 2147483650 is tile 2
    // with the top bit set, kept unchanged as an int.
    EXPECT_EQ(map->objectGroups[0].objects[3].gid, static_cast<int>(2147483650u));
}

// A course names itself in the map's own properties; they are read in file order, and
// a properties element elsewhere in the map is not taken for them.
TEST(TmxReader, TheMapsOwnPropertiesAreRead)
{
    // The list belongs to the map because it stands directly under the <map> element, in front of
    // the tileset.
    const auto map = parse(tmx(R"(<properties><property name="name" value="Gull &amp; Point"/>
  <property name="author" value="Ana"/></properties>
)" + tileset + layer("<data>1,1,1,1</data>")));
    ASSERT_EQ(map->properties.size(), 2u);
    EXPECT_EQ(map->properties[0].name, "name");
    EXPECT_EQ(map->properties[0].value, "Gull & Point");
    EXPECT_EQ(map->properties[1].name, "author");
    EXPECT_EQ(map->properties[1].value, "Ana");
    // Reading the map's own properties is ordinary use, so it must not leave a note.
    EXPECT_TRUE(map->notes.empty());
    // A map without such a list gives an empty one and is not at fault.
    EXPECT_TRUE(parse(tmx(tileset + layer("<data>1,1,1,1</data>")))->properties.empty());
}

// Parsing does not open the tileset file: the text names one that this test never creates, and the
// read still succeeds. Only the first number and the source come from the map. The name stays
// empty until MapReader has read the file, and a missing file is refused there.
TEST(TmxReader, ExternalTilesetIsLeftForTheLoaderToRead)
{
    const auto map = parse(tmx(R"(<tileset firstgid="5" source="sets/desert.tsx"/>)"));
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->tilesets[0].firstGid, 5);
    EXPECT_EQ(map->tilesets[0].source, "sets/desert.tsx");
    EXPECT_EQ(map->tilesets[0].name, "");
}

// Each broken map gives one line naming the file, the line, the place and the fault.
TEST(TmxReader, BrokenMapsAreRefusedWithOneClearMessage)
{
    struct Case
    {
        // A short name for the case, printed on failure in place of the map, whose text can run to
        // thousands of bytes.
        const char* what;
        std::string text;
        std::string message;
    };
    // One such layer has 1024 * 512 = 524288 tiles. Two of them reach the limit of 1048576 exactly
    // and are accepted, so the third layer of a single tile is the one refused. Packed zeros keep
    // the text of these large layers short.
    std::string zeros = "<data encoding=\"base64\" compression=\"zlib\">" +
                        packTiles(std::vector<unsigned>(1024 * 512, 0u), "zlib") + "</data>";
    // The 300 elements are never closed. The message must still be about depth, so the limit of
    // 200 has to be checked on the way down and not after the end tags were looked for.
    std::string deepNesting;
    for (int i = 0; i < 300; ++i)
        deepNesting += "<g>";
    // 65536 * 65536 is 2 to the power of 32, which becomes 0 in 32-bit arithmetic and would slip
    // under the limit. The size has to be checked in a wider type or by division, and before the
    // single tile number in the data is counted.
    const std::string bigLayer = "<layer name=\"huge\" width=\"65536\" height=\"65536\"><data>0</data></layer>";
    // A name longer than any message should quote, and texts over the bound of a value.
    const std::string longName(300, 'L');
    // One byte more than the 4096 allowed. The two maps that use it for a property also lack a
    // height and a tile size, yet the message names the long value, so lengths are checked before
    // the map's own attributes.
    const std::string overBound(4097, 'x');
    // Takes the text by value and changes that copy. It replaces the first "ground", six letters
    // long, which in the output of layer() is the layer's name. A text without that word would
    // make replace() throw.
    const auto renamed = [](std::string text, const std::string& name) {
        return text.replace(text.find("ground"), 6, name);
    };
    // The damaged data is chosen so that the intended check is the one that fails. The cut gzip
    // text keeps 24 characters, a multiple of 4, so it is still valid base64 and decodes to 18
    // bytes of an unfinished stream. The zlib case labels unpacked numbers as packed. The number
    // 4294967296 is the first that needs more than 32 bits. Packed data that is too long is
    // reported as "more than 4" without an exact count, unlike plain text, where the 5 are
    // counted.
    const Case cases[] = {
        {"malformed XML", "<map width=\"1\">\n<layer\n", "bad.tmx:3: malformed XML: expected >"},
        {"mismatched quote", "<map width=\"1>", "bad.tmx:1: malformed XML: expected ' or \""},
        {"no map element", "<tileset/>", "bad.tmx: no <map> element"},
        {"map without width", "<map height=\"1\" tilewidth=\"32\" tileheight=\"32\"/>",
         "bad.tmx:1: map: missing attribute \"width\""},
        {"map size not a number", "<map width=\"wide\" height=\"1\" tilewidth=\"32\" tileheight=\"32\"/>",
         "bad.tmx:1: map: width=\"wide\" is not a whole number"},
        {"zero tile size", "<map width=\"1\" height=\"1\" tilewidth=\"0\" tileheight=\"32\"/>",
         "bad.tmx:1: map: tile size 0 x 32 must be at least 1 x 1 pixels"},
        {"infinite map", "<map width=\"1\" height=\"1\" tilewidth=\"32\" tileheight=\"32\" infinite=\"1\"/>",
         "bad.tmx:1: map: infinite maps are not supported (switch off Infinite in the map's properties)"},
        {"tileset without image", tmx("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"/>"),
         "bad.tmx:3: tileset \"t\": no <image> (tilesets made of separate pictures are not supported)"},
        {"tileset without first tile", tmx("<tileset name=\"t\" source=\"t.tsx\"/>"),
         "bad.tmx:3: tileset \"t\": missing attribute \"firstgid\""},
        {"tileset first tile 0", tmx("<tileset firstgid=\"0\" source=\"t.tsx\"/>"),
         "bad.tmx:3: unnamed tileset: firstgid must be 1 or more"},
        {"negative spacing", tmx("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" spacing=\"-1\"><image source=\"a.png\"/></tileset>"),
         "bad.tmx:3: tileset \"t\": spacing -1 and margin 0 must not be negative"},
        {"zero tileset tile size", tmx("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"0\"><image source=\"a.png\"/></tileset>"),
         "bad.tmx:3: tileset \"t\": tile size 32 x 0 must be at least 1 x 1 pixels"},
        // What the game cannot show as the editor does is refused, not drawn wrong.
        {"isometric map", "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"64\" tileheight=\"32\"/>",
         "bad.tmx:1: map: orientation \"isometric\" is not supported; the game draws orthogonal maps (a square grid) only"},
        {"hexagonal map", "<map orientation=\"hexagonal\" width=\"1\" height=\"1\" tilewidth=\"32\" tileheight=\"32\"/>",
         "bad.tmx:1: map: orientation \"hexagonal\" is not supported; the game draws orthogonal maps (a square grid) only"},
        {"group layer", tmx(" <group name=\"decor\"><layer name=\"inner\" width=\"1\" height=\"1\"><data>1</data></layer></group>\n"),
         "bad.tmx:3: group layer \"decor\": layers inside group layers are not supported (move them out of the group)"},
        {"image layer", tmx(" <imagelayer name=\"sky\"><image source=\"sky.png\"/></imagelayer>\n"),
         "bad.tmx:3: image layer \"sky\": image layers are not supported (draw the picture as a tileset or an "
         "object's Texture)"},
        {"object from a template", tmx("<objectgroup name=\"g\">\n<object name=\"car\" template=\"car.tx\" x=\"1\" y=\"1\"/></objectgroup>"),
         "bad.tmx:4: object \"car\": takes its values from template \"car.tx\", which the game does not read (detach "
         "the template in the editor)"},
        {"layer without data", tmx("<layer name=\"ground\" width=\"1\" height=\"1\"/>"),
         "bad.tmx:3: layer \"ground\": no <data> element"},
        {"layer without name", tmx("<layer width=\"1\" height=\"1\"><data>0</data></layer>"),
         "bad.tmx:3: unnamed layer: missing attribute \"name\""},
        {"too few tiles", tmx(layer("<data>1,2,3</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile data holds 3 tile numbers, 4 expected"},
        {"too many tiles", tmx(layer("<data>1,2,3,4,5</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile data holds 5 tile numbers, 4 expected"},
        {"tile text not a number", tmx(layer("<data>1,2,x7,4</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile 3 \"x7\" is not a tile number"},
        {"tile number beyond 32 bits", tmx(layer("<data>1,2,3,4294967296</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile 4 \"4294967296\" is not a tile number"},
        {"too few base64 tiles", tmx(layer("<data encoding=\"base64\">" + packTiles({1, 2, 3}, "") + "</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile data holds 3 tile numbers, 4 expected"},
        {"too many packed tiles",
         tmx(layer("<data encoding=\"base64\" compression=\"zlib\">" + packTiles({1, 2, 3, 4, 5}, "zlib") + "</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile data holds more than 4 tile numbers, 4 expected"},
        {"not base64", tmx(layer("<data encoding=\"base64\">AAAA*AAA</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): tile data is not valid base64"},
        {"damaged zlib", tmx(layer("<data encoding=\"base64\" compression=\"zlib\">" + packTiles({1, 2, 3, 4}, "") + "</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): zlib-compressed tile data is damaged or cut short"},
        {"cut-short gzip",
         tmx(layer("<data encoding=\"base64\" compression=\"gzip\">" + packTiles({1, 2, 3, 4}, "gzip").substr(0, 24) + "</data>")),
         "bad.tmx:3: layer \"ground\" (2 x 2): gzip-compressed tile data is damaged or cut short"},
        {"unknown encoding", tmx(layer("<data encoding=\"hex\">01020304</data>")),
         "bad.tmx:3: layer \"ground\": unknown tile encoding \"hex\" (csv or base64)"},
        {"unknown compression", tmx(layer("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")),
         "bad.tmx:3: layer \"ground\": unknown tile compression \"zstd\" (zlib, gzip or none)"},
        {"compressed csv", tmx(layer("<data encoding=\"csv\" compression=\"zlib\">1,2,3,4</data>")),
         "bad.tmx:3: layer \"ground\": compression=\"zlib\" needs base64 encoding"},
        {"chunked tile data", tmx(layer("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"2\" height=\"2\">1,2,3,4</chunk></data>")),
         "bad.tmx:3: layer \"ground\": tile data in chunks (an infinite map) is not supported"},
        {"negative layer size", tmx(layer("<data></data>", "", 3, -2)), "bad.tmx:3: layer \"ground\": negative size 3 x -2"},
        {"layer size overflows", tmx(bigLayer),
         "bad.tmx:3: layer \"huge\": size 65536 x 65536 is too large (at most 1048576 tiles in all layers)"},
        {"layers too large together", tmx(layer(zeros, "", 1024, 512) + layer(zeros, "", 1024, 512) + layer("<data>0</data>", "", 1, 1)),
         "bad.tmx:5: layer \"ground\": size 1 x 1 is too large (at most 1048576 tiles in all layers)"},
        {"layer size beyond int", tmx("<layer name=\"l\" width=\"99999999999\" height=\"1\"><data/></layer>"),
         "bad.tmx:3: layer \"l\": width=\"99999999999\" is out of range"},
        {"opacity above 1", tmx(layer("<data>1,2,3,4</data>", " opacity=\"1.5\"")),
         "bad.tmx:3: layer \"ground\": opacity 1.5 is not between 0 and 1"},
        {"opacity nan", tmx(layer("<data>1,2,3,4</data>", " opacity=\"nan\"")),
         "bad.tmx:3: layer \"ground\": opacity=\"nan\" is not a finite number"},
        {"object without x", tmx("<objectgroup name=\"g\"><object name=\"car\" y=\"1\"/></objectgroup>"),
         "bad.tmx:3: object \"car\": missing attribute \"x\""},
        {"object x not a number", tmx("<objectgroup name=\"g\">\n<object name=\"car\" x=\"left\" y=\"1\"/></objectgroup>"),
         "bad.tmx:4: object \"car\": x=\"left\" is not a whole number"},
        {"property without name",
         tmx("<objectgroup name=\"g\"><object x=\"1\" y=\"1\">\n<properties>\n<property value=\"2\"/></properties></object></objectgroup>"),
         "bad.tmx:5: property: missing attribute \"name\""},
        {"a long name is quoted cut short", tmx(renamed(layer("<data>1,2,3,4</data>", " opacity=\"1.5\""), longName)),
         "bad.tmx:3: layer \"" + std::string(40, 'L') + "...\": opacity 1.5 is not between 0 and 1"},
        {"a layer name over the bound", tmx(renamed(layer("<data>1,2,3,4</data>"), overBound)),
         "bad.tmx:3: <layer>: its name is 4097 bytes long, more than the 4096 a name or value may have"},
        {"a property value over the bound",
         "<map width=\"1\">\n<properties><property name=\"name\" value=\"" + overBound + "\"/></properties></map>",
         "bad.tmx:2: <property>: its value is 4097 bytes long, more than the 4096 a name or value may have"},
        {"a several-line property text over the bound",
         "<map width=\"1\">\n<properties><property name=\"author\">" + overBound + "</property></properties></map>",
         "bad.tmx:2: <property>: its text is 4097 bytes long, more than the 4096 a name or value may have"},
        {"elements nested too deeply", tmx(deepNesting),
         "bad.tmx:3: malformed XML: elements nested more than 200 deep"},
    };
    // Each message is compared as a whole, so a changed line number, name or wording fails its
    // case. The loop goes on after a failure.
    for (const Case& c : cases)
        EXPECT_EQ(parseFault(c.text), c.message) << c.what;
}

// Attributes the game keeps or only notes never refuse a map, whatever they hold.
TEST(TmxReader, UnusedAttributesNeverRefuseAMap)
{
    // Holds text where numbers belong in visible, offsetx, gid and rotation. The same kind of text
    // in x would refuse the map, because the game uses that value.
    const auto map = parse(tmx(tileset + layer("<data>0,0,0,0</data>", " visible=\"maybe\" offsetx=\"far\"") +
                               R"(<objectgroup name="g" visible="no"><object name="o" gid="tree" rotation="x" x="1" y="2"/></objectgroup>)",
                               2, 2));
    EXPECT_FALSE(map->objectGroups[0].visible); // a flag that is not a number reads as 0: hidden
    // A gid that is not a number reads as 0, the same as an object without one.
    EXPECT_EQ(map->objectGroups[0].objects[0].gid, 0);
    // The bad attributes on the same element must not keep the position from being read.
    EXPECT_EQ(map->objectGroups[0].objects[0].x, 1);
}
