// The map checker: a playable course passes clean; each thing a map maker can get wrong
// is reported as an error (the game cannot play it) or a warning (the game ignores it).

#include "game/courses/CourseReading.hpp"
#include "tests/map/MapFixture.hpp"
#include "tests/support/GreyPng.hpp"
#include "tests/support/ShippedCourses.hpp"
#include "tools/mapcheck/MapChecker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace Birdivane;

namespace
{

// Puts courses in a temporary asset folder, runs the map checker on them and compares its report
// with the exact messages expected. SetUp keeps the unaltered course text in memory and writes the
// tileset and pictures it names; tests then alter a copy with replaced() and pass it to check(),
// which writes course.tmx and returns the report. Other tests compare the checker with the game's
// own course reading, run it over the shipped courses and example maps, and start the built
// command to look at its output and exit status.
std::string readFixture(const std::string& name)
{
    std::ifstream file(std::string(BIRDIVANE_TEST_DATA) + "/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Works on its own copy of the text and changes the first match only, so `from` must be long
// enough to pick out the intended place.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // Fails the test if the phrase is gone from the fixture; otherwise the unaltered course would
    // be checked and the missing message would be blamed on the checker.
    EXPECT_NE(at, std::string::npos) << from;
    // Returns the text unchanged when nothing matched, since replace() throws std::out_of_range
    // for a position of npos.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Puts each message on its own line. An empty list gives "", so comparing the result with "" tests
// for no messages and prints the unexpected ones when it fails.
std::string all(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The committed course fixture with the pictures it names.
class MapCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only held in memory here; each test decides which version of the course goes to disk.
        course = readFixture("course.tmx");
        fixture.write("course-tiles.tsx", readFixture("course-tiles.tsx"));
        // Four by two tiles of 32 pixels make the 128 x 64 picture and the 8 tiles that the
        // summary test expects.
        fixture.writeTiles("tiles.png", 4, 2);
        fixture.writeTiles("goal.png", 1, 1);
        fixture.writeTiles("car.png", 1, 1);
        fixture.writeTiles("ball.png", 1, 1);
        // A real file that is not a pixel picture, so the SVG case below is refused for its format
        // and not for being absent.
        fixture.write("drawing.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
    }

    // Overwrites course.tmx on each call, so the folder holds only the latest text, and uses a new
    // MapChecker each time. The pictures from SetUp stay as they are unless a test rewrites them.
    MapCheckReport check(const std::string& text)
    {
        fixture.write("course.tmx", text);
        return MapChecker(fixture.assets()).check("course.tmx");
    }

    MapFixture fixture;
    // The text of the playable course. Tests alter copies of it, so one case's mistake never
    // carries into the next.
    std::string course;
};

} // namespace

TEST_F(MapCheckerTest, APlayableCoursePassesCleanWithASummary)
{
    const MapCheckReport report = check(course);
    EXPECT_EQ(all(report.errors), "");
    EXPECT_EQ(all(report.warnings), "");
    const std::string summary = all(report.summary);
    // Summary lines are searched for fragments, so further lines may be added to the summary
    // without breaking this test.
    EXPECT_NE(summary.find("8 x 4 tiles of 32 x 32 pixels, orthogonal"), std::string::npos) << summary;
    EXPECT_NE(summary.find("tileset \"course-tiles\" from tile 1: " + fixture.assets() +
                           "tiles.png, 128 x 64 pixels, 8 tiles"),
              std::string::npos)
        << summary;
    // 32 tiles is the full 8 x 4 grid, so the layer has no empty cells.
    EXPECT_NE(summary.find("layer \"ground\": render layer 0, 32 tiles"), std::string::npos) << summary;
    EXPECT_NE(summary.find("object \"player1\": 1 part; body mass 1, bounciness 0, drag 0, inactive; picture: "
                           "circle on layer 5 (ball.png); shape: circle r 8"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("object \"water\": 1 part; body mass 0, bounciness 0, drag 0; picture: none; shape: "
                           "rectangle 64 x 32 (trigger)"),
              std::string::npos)
        << summary;
}

// Each change to the course and the one message it must bring.
TEST_F(MapCheckerTest, EachMistakeIsReported)
{
    struct Case
    {
        const char* mistake;
        // The phrase to look for in the course and what takes its place. An empty `to` deletes the
        // phrase; an insertion repeats the phrase at the end of `to`.
        std::string from, to;
        // Chooses the list that must hold the message: errors when true, warnings when false. A
        // warning case must also leave the error list empty.
        bool error;
        // The complete message after the asset folder, compared whole and not as a fragment.
        std::string message;
    };
    // Starts at the name "player2" because a Radius of 8 is not unique to this ball: player1 has a
    // circle of that size too. The matching case swaps in the same text without the Radius. Spaces
    // and line breaks must match the fixture exactly.
    const std::string ball2 = "name=\"player2\" x=\"40\" y=\"10\" width=\"16\" height=\"16\">\n   <properties>\n    "
                              "<property name=\"Mass\" type=\"float\" value=\"1\"/>\n    <property name=\"Radius\" "
                              "type=\"float\" value=\"8\"/>";
    // The figure after "course.tmx:" is a place in the altered text, so adding or removing lines
    // in the fixture shifts the expected messages. Some cases turn on counting: renaming
    // goalLocation1 to goalLocation2 leaves only goalLocation0 before the gap, hence "found 1",
    // and eight columns of 2000 pixels make 16000, past the 8192 limit.
    const Case cases[] = {
        {"a ball missing", "name=\"player3\"", "name=\"player9\"", true,
         "course.tmx: the game needs objects that the map lacks: \"player3\""},
        {"a ball without a circle", ball2,
         "name=\"player2\" x=\"40\" y=\"10\" width=\"16\" height=\"16\">\n   <properties>\n    <property name=\"Mass\" "
         "type=\"float\" value=\"1\"/>",
         true, "course.tmx: object \"player2\" has no circle shape: a ball needs a Radius and a width and height"},
        {"a zone without a shape", "name=\"road\" x=\"128\" y=\"0\" width=\"32\"", "name=\"road\" x=\"128\" y=\"0\"",
         true, "course.tmx: object \"road\" has no shape (give it a width and height)"},
        {"one goal location", "name=\"goalLocation1\"", "name=\"goalLocation2\"", true,
         "course.tmx: the goal zone needs at least two goal locations (\"goalLocation0\" and \"goalLocation1\"); "
         "found 1"},
        {"a picture that does not load", "value=\"car.png\"", "value=\"cars.png\"", true,
         "course.tmx:43: object \"car\": property Texture=\"cars.png\" could not be loaded (" + fixture.assets() +
                   "cars.png: cannot be opened (No such file or directory))"},
        {"a picture drawn as SVG", "value=\"car.png\"", "value=\"drawing.svg\"", true,
         "course.tmx:43: object \"car\": property Texture=\"drawing.svg\" could not be loaded (it is an SVG "
         "drawing, a format the game cannot read; use PNG (or JPEG, BMP, TGA, GIF, PSD, HDR, PIC or PNM))"},
        {"a broken property", "name=\"Drag\" type=\"float\" value=\"3\"", "name=\"Drag\" value=\"lots\"", true,
         "course.tmx:21: object \"sand\": property Drag=\"lots\" is not a number"},
        {"a property in the wrong case", "name=\"Drag\" type=\"float\" value=\"0.2\"", "name=\"drag\" value=\"0.2\"", false,
         "course.tmx:27: object \"road\": property \"drag\" is ignored: names are case-sensitive, did you mean "
         "\"Drag\"?"},
        {"an unknown property", "name=\"Drag\" type=\"float\" value=\"0.2\"", "name=\"Speed\" value=\"0.2\"", false,
         "course.tmx:27: object \"road\": property \"Speed\" is not used by the game"},
        {"an unknown layer property", "name=\"Layer\" type=\"int\" value=\"0\"",
         "name=\"Layer\" type=\"int\" value=\"0\"/><property name=\"Parallax\" value=\"2\"", false,
         "course.tmx:6: layer \"ground\": property \"Parallax\" is not used by the game"},
        {"an unknown map property", "<tileset", "<properties><property name=\"weather\" value=\"rain\"/></properties>\n <tileset",
         false, "course.tmx:3: map: property \"weather\" is not used by the game"},
        {"a map name in the wrong case", "<tileset", "<properties><property name=\"Name\" value=\"Dunes\"/></properties>\n <tileset",
         false, "course.tmx:3: map: property \"Name\" is ignored: names are case-sensitive, did you mean \"name\"?"},
        {"a layer without Layer", "<property name=\"Layer\" type=\"int\" value=\"0\"/>", "", false,
         "course.tmx:4: layer \"ground\" has no Layer property; it is drawn on render layer 0"},
        {"a non-orthogonal map", "orientation=\"orthogonal\"", "orientation=\"isometric\"", true,
         "course.tmx:2: map: orientation \"isometric\" is not supported; the game draws orthogonal maps (a square "
         "grid) only"},
        {"a solid zone", "<property name=\"IsTrigger\" type=\"bool\" value=\"true\"/>\n    <property name=\"Drag\" "
                         "type=\"float\" value=\"3\"/>",
         "<property name=\"Drag\" type=\"float\" value=\"3\"/>", false,
         "course.tmx: object \"sand\" has solid shapes that balls bounce off instead of entering (set IsTrigger "
         "true)"},
        {"a yes that counts as no", "name=\"IsTrigger\" type=\"bool\" value=\"true\"", "name=\"IsTrigger\" value=\"True\"",
         false, "course.tmx:15: object \"water\": property IsTrigger=\"True\" counts as false; only \"true\" is true"},
        {"a picture of no size", "<property name=\"TextureHeight\" type=\"int\" value=\"24\"/>", "", false,
         "course.tmx:41: object \"car\": its picture is 16 x 0 pixels and shows nothing (set TextureWidth and "
         "TextureHeight)"},
        {"a name in the wrong case", "<object id=\"7\"",
         "<object id=\"17\" name=\"Sand\" x=\"0\" y=\"0\"/>\n  <object id=\"7\"", false,
         "course.tmx: object \"Sand\" is not \"sand\": names are case-sensitive"},
        {"a goal location past a gap", "<object id=\"7\"",
         "<object id=\"19\" name=\"goalLocation3\" x=\"0\" y=\"0\"/>\n  <object id=\"7\"", false,
         "course.tmx: object \"goalLocation3\" is never used: the game stops at the first missing number, "
         "goalLocation2"},
        {"a body value on a later part", "<object id=\"2\"",
         "<object id=\"18\" name=\"water\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"><properties><property "
         "name=\"IsTrigger\" value=\"true\"/><property name=\"Drag\" value=\"5\"/></properties></object>\n  "
         "<object id=\"2\"",
         false, "course.tmx:18: object \"water\": its Drag is ignored; the body of all \"water\" parts comes from "
                "the first one"},
        {"a layer inside a group", "<objectgroup id=\"2\"",
         "<group name=\"decor\"><layer name=\"x\" width=\"1\" height=\"1\"><data>1</data></layer></group>\n "
         "<objectgroup id=\"2\"",
         true, "course.tmx:12: group layer \"decor\": layers inside group layers are not supported (move them out "
               "of the group)"},
        {"a map larger than its layers", "width=\"8\" height=\"4\" tilewidth", "width=\"100000\" height=\"100000\" tilewidth",
         true, "course.tmx: layer \"ground\" is 8 x 4 tiles, but the map declares 100000 x 100000"},
        {"a map too wide for the game's picture", "tilewidth=\"32\" tileheight=\"32\" infinite",
         "tilewidth=\"2000\" tileheight=\"32\" infinite", true,
         "course.tmx: the map is 16000 x 128 pixels, more than the 8192 x 8192 a course may be"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mistake);
        // Starts from the untouched course in each round, so exactly one replacement separates the
        // checked text from a playable course.
        const MapCheckReport report = check(replaced(course, c.from, c.to));
        // A mistake may bring more than one message (a failed yes also leaves a zone solid).
        const std::vector<std::string>& listed = c.error ? report.errors : report.warnings;
        const std::string message = fixture.assets() + c.message;
        // Looks for the message anywhere in the list, and prints both lists on failure so that a
        // message filed under the wrong kind is easy to spot.
        EXPECT_NE(std::find(listed.begin(), listed.end(), message), listed.end())
            << message << "\nerrors:\n" << all(report.errors) << "warnings:\n" << all(report.warnings);
        if (!c.error)
        {
            // A warning means the game can still play the course, so no error may come with it.
            EXPECT_TRUE(report.errors.empty()) << all(report.errors);
        }
    }
}

// A course file past the size the game reads is refused by the checker too, with the
// game's own words, though its map reads cleanly (the padding ends the text early).
TEST_F(MapCheckerTest, ACourseFileTooBigForTheGameIsRefused)
{
    fixture.write("course.tmx", course);
    // Extends the file with zero bytes to 17 MB, one over the limit of 16 MB.
    std::filesystem::resize_file(fixture.folder / "course.tmx", 17u * 1024u * 1024u);
    // Calls the checker directly, because check() would write the file again at its small size.
    const MapCheckReport report = MapChecker(fixture.assets()).check("course.tmx");
    // Compares the whole joined list, which proves this is the sole error; the line break at the
    // end comes from all().
    EXPECT_EQ(all(report.errors),
              fixture.assets() + "course.tmx: the file is 17 MB, more than the 16 MB a course may have\n");
}

// A picture's size is read from its header and one bound holds for the checker and the
// game's reading of a course: a side over 8192 pixels refuses the map with the sizes named.
TEST_F(MapCheckerTest, APictureLargerThanTheGameTakesIsRefusedByTheCheckerAndTheGame)
{
    struct Case
    {
        unsigned width, height;
        // The reason expected inside the brackets of the "could not be loaded" message.
        std::string fault; // "" when the course plays
        bool headerOnly;   // refused before decoding: the file holds no pixels
    };
    // Tries both sides of the limit on each axis: 8192 plays and 8193 is refused. The last size
    // would need ten thousand million pixels, so its file carries only the header, and a refusal
    // that names the size shows that the header was enough.
    const Case cases[] = {
        {8192, 32, "", false},
        {32, 8192, "", false},
        {8193, 32, "the picture is 8193 x 32 pixels, more than the 8192 x 8192 the game takes", false},
        {32, 8193, "the picture is 32 x 8193 pixels, more than the 8192 x 8192 the game takes", false},
        {100000, 100000, "the picture is 100000 x 100000 pixels, more than the 8192 x 8192 the game takes", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Replaces the tiles.png from SetUp, the picture of the course's tileset.
        fixture.write("tiles.png", greyPng(c.width, c.height, c.headerOnly));
        // Has to come before checkCourse, which reads the course.tmx that this call writes.
        const MapCheckReport report = check(course);
        const CourseReport game = checkCourse(fixture.assets(), "course.tmx");
        if (c.fault.empty())
        {
            EXPECT_EQ(all(report.errors), "");
            EXPECT_EQ(game.refusal, "");
            continue;
        }
        // Asserted because the lines below read the first error. A failure here ends the whole
        // test, not just this size.
        ASSERT_EQ(report.errors.size(), 1u) << all(report.errors);
        // The game names the file from its course folder, the checker as it was given.
        EXPECT_EQ(report.errors[0], fixture.assets() + game.refusal);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. The colon after the file name shows that the message also gives a place in the
        // map.
        EXPECT_EQ(report.errors[0].rfind(fixture.assets() + "course.tmx:", 0), 0u) << report.errors[0];
        const std::string message = "tileset \"course-tiles\": image \"tiles.png\" could not be loaded (" + c.fault + ")";
        EXPECT_NE(report.errors[0].find(message), std::string::npos) << report.errors[0];
    }
}

// The game's own courses are checked the same way: each must play and waste nothing.
TEST(MapCheckerGame, EveryShippedCourseIsClean)
{
    // Runs on the assets in the source tree, so a change to a shipped course that brings even a
    // warning fails here.
    for (const std::string& course : shippedCourses)
    {
        SCOPED_TRACE(course);
        const MapCheckReport report = MapChecker(BIRDIVANE_SOURCE_DIR "/assets/").check(course);
        EXPECT_EQ(all(report.errors), "");
        EXPECT_EQ(all(report.warnings), "");
        // Guards against a report that is clean only because nothing was read.
        EXPECT_FALSE(report.summary.empty());
    }
}

TEST(MapCheckerGame, TheEditorsExampleMapsReadButLackTheGamesObjects)
{
    const std::string folder = BIRDIVANE_SOURCE_DIR "/../shared/tiled-examples/";
    // The example maps lie outside the project folder and may be absent; the test is then skipped
    // instead of failed. Only desert.tmx is probed, and it stands for the whole set.
    if (!std::ifstream(folder + "desert.tmx"))
        GTEST_SKIP() << "no example maps at " << folder;
    for (const char* map : {"desert.tmx", "sewers.tmx", "orthogonal-outside.tmx"})
    {
        SCOPED_TRACE(map);
        const MapCheckReport report = MapChecker(folder).check(map);
        // Exactly two errors: the maps themselves read without fault, and only the objects the
        // game needs are missing. Asserted since both entries are indexed below.
        ASSERT_EQ(report.errors.size(), 2u) << all(report.errors);
        // Missing objects are gathered into one message, so the order of the names is part of what
        // is tested.
        EXPECT_EQ(report.errors[0], folder + map +
                                        ": the game needs objects that the map lacks: \"player1\", \"player2\", "
                                        "\"player3\", \"player4\", \"goalZone\", \"water\", \"sand\", \"road\", \"car\"");
        EXPECT_EQ(report.errors[1], folder + map +
                                        ": the goal zone needs at least two goal locations (\"goalLocation0\" and "
                                        "\"goalLocation1\"); found 0");
        EXPECT_GE(report.summary.size(), 3u); // map, tileset, layers
    }
}

// The command itself: finds the asset folder, prints the verdict and exits with it.
TEST_F(MapCheckerTest, TheCommandExitsWithTheVerdict)
{
    fixture.write("course.tmx", course);
    // Renaming one ball leaves a map that reads well but lacks player1, which gives a single known
    // error to look for.
    fixture.write("broken.tmx", replaced(course, "name=\"player1\"", "name=\"playerOne\""));
    // Runs the built program with the given arguments, appends what it prints to `output` and
    // returns its exit status.
    const auto run = [&](const std::string& arguments, std::string& output) {
        // The pipe carries standard output only, so 2>&1 sends error output down it as well. The
        // shell splits the arguments at spaces.
        const std::string command = BIRDIVANE_BUILD_DIR "/birdivane-mapcheck " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char chunk[4096];
        std::size_t read = 0;
        // Reads until the program closes its end of the pipe. Stopping early could cut its output
        // short or leave it unable to finish writing.
        while ((read = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            output.append(chunk, read);
        // Waits for the program to end and returns a wait status, which packs more than the exit
        // code and has to be unpacked by the macros below.
        const int status = pclose(pipe);
        // The exit code has meaning only after a normal exit. A program ended by a signal gives
        // -1, which matches none of the expected 0, 1 and 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string good;
    // Passes no --assets, so the command must work out the folder from the map's own path.
    EXPECT_EQ(run(fixture.assets() + "course.tmx", good), 0);
    EXPECT_NE(good.find("0 errors, 0 warnings: the game can play this map"), std::string::npos) << good;
    std::string bad;
    // Names the folder explicitly this time; a map with errors gives status 1.
    EXPECT_EQ(run("--assets " + fixture.assets() + " " + fixture.assets() + "broken.tmx", bad), 1);
    EXPECT_NE(bad.find("error: " + fixture.assets() + "broken.tmx: the game needs objects that the map lacks: "
                                                       "\"player1\""),
              std::string::npos)
        << bad;
    std::string usage;
    // Without a map to check the status is 2, which scripts can tell apart from a refused map.
    EXPECT_EQ(run("", usage), 2);
}
