// The real binary's command line: help, version and a wrong command line answer without a
// display; a refused --course map is told in the map checker's words before any window;
// --windowed and --fullscreen set this start's window and leave the saved setting alone.
#include "PrivateDisplay.hpp"
#include "RealGame.hpp"

#include "core/SettingsFolder.hpp"
#include "game/replay/ReplayFile.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const std::string game = std::string(BIRDIVANE_BUILD_DIR) + "/birdivane";
const std::string testFolder = std::string(BIRDIVANE_SOURCE_DIR) + "/tests";

// A case of a table: what it is, what is given, what must be said.
struct Case
{
    std::string description;
    std::string input;
    std::string expected;
};

struct Finished
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A private temporary folder, removed when it goes.
struct TemporaryFolder
{
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "birdivane-command-line-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Runs a program from tests/ with no display at all, so nothing that opens a window can pass.
Finished runWithoutDisplay(const std::string& program, const std::string& arguments)
{
    const TemporaryFolder outputs;
    const fs::path out = outputs.path / "out";
    const fs::path err = outputs.path / "err";
    const std::string command = "cd '" + testFolder + "' && env -u DISPLAY '" + program + "' " + arguments + " > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Finished run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

std::string gitHead()
{
    std::string head;
    if (FILE* pipe = ::popen(("git -C '" + std::string(BIRDIVANE_SOURCE_DIR) + "' rev-parse --short=12 HEAD 2>/dev/null").c_str(), "r"))
    {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, pipe))
            head = buffer;
        ::pclose(pipe);
    }
    while (!head.empty() && (head.back() == '\n' || head.back() == '\r'))
        head.pop_back();
    return head;
}

} // namespace

TEST(CommandLine, HelpListsEveryOptionAndEndsWithStatusZero)
{
    const Finished run = runWithoutDisplay(game, "--help");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Usage: birdivane"), std::string::npos) << run.out;
    for (const char* option : {"--help", "--version", "--windowed", "--fullscreen", "--course FILE", "--replay FILE",
                               "--verify-replay FILE",
                               "--host [PORT]", "--join HOST:PORT", "--autostart N"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option << " is missing from\n" << run.out;
    // An option whose conditions fill its column has its description on the next line,
    // not run into its last condition.
    const std::size_t autostart = run.out.find("--autostart N");
    ASSERT_NE(autostart, std::string::npos);
    const std::string line = run.out.substr(autostart, run.out.find('\n', autostart) - autostart);
    EXPECT_EQ(line.find("Hosting"), std::string::npos) << line;
}

TEST(CommandLine, VersionIsTheProjectsWithTheCommitItWasBuiltFrom)
{
    const Finished run = runWithoutDisplay(game, "--version");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string head = gitHead();
    if (head.empty())
        EXPECT_EQ(run.out, "Birdivane 0.9.0\n");
    else
        // "-dirty" follows when the checkout had changes at the build.
        EXPECT_EQ(run.out.rfind("Birdivane 0.9.0 (commit " + head, 0), 0u) << run.out;
}

TEST(CommandLine, AWrongCommandLineSaysWhatIsWrongWithTheUsageAndEndsWithStatusTwo)
{
    const Case cases[] = {
        {"an unknown option", "--bogus", "--bogus"},
        {"an unknown short option", "-x", "-x"},
        {"a word that is no option", "grassmap.tmx", "grassmap.tmx"},
        {"--course without its file", "--course", "--course"},
        {"both window modes", "--windowed --fullscreen", "cannot be given with"},
        {"a replay to watch and one to verify", "--replay a.replay --verify-replay b.replay", "cannot be given with"},
        {"a replay and a course at once", "--replay a.replay --course b.tmx", "cannot be given with"},
        {"a port that is no number", "--host abc", "PORT must be a number from 1 to 65535, not \"abc\""},
        {"port 0", "--host 0", "PORT must be a number from 1 to 65535, not \"0\""},
        {"a port past the last", "--host 65536", "PORT must be a number from 1 to 65535, not \"65536\""},
        {"a host without a port", "--join 127.0.0.1", "HOST:PORT must be a host and a port"},
        {"a join without its host", "--join", "--join"},
        {"hosting and joining at once", "--host --join a:1", "cannot be given with"},
        {"joining and a course at once", "--join a:1 --course b.tmx", "cannot be given with"},
        {"an automatic start without hosting", "--autostart 2", "--autostart needs --host too"},
        {"an automatic start of five machines", "--host --autostart 5", "N must be a number from 1 to 4, not \"5\""},
        {"an automatic start of none", "--host --autostart 0", "N must be a number from 1 to 4, not \"0\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description);
        const Finished run = runWithoutDisplay(game, c.input);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: birdivane"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, ARefusedCourseIsToldInTheMapCheckersWordsWithoutAWindow)
{
    const TemporaryFolder folder;
    const fs::path assets = folder.path / "assets";
    fs::create_directories(assets);
    std::ofstream(assets / "broken.tmx") << "<map width=\"3\"><layer";
    std::string noBalls = readFile(std::string(BIRDIVANE_SOURCE_DIR) + "/assets/grassmap.tmx");
    for (std::size_t at = noBalls.find("name=\"player1\""); at != std::string::npos; at = noBalls.find("name=\"player1\"", at))
        noBalls.replace(at, 14, "name=\"pebble1\"");
    std::ofstream(assets / "noball.tmx") << noBalls;
    // The pictures the shipped course names, beside it as in the game's own asset folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(BIRDIVANE_SOURCE_DIR) + "/assets"))
        if (entry.path().extension() != ".tmx")
            fs::create_symlink(entry.path(), assets / entry.path().filename());

    const Case cases[] = {
        {"malformed XML", (assets / "broken.tmx").string(), ""},
        {"a course without player 1's ball", (assets / "noball.tmx").string(), "player1"},
        {"no such file", (assets / "missing.tmx").string(), "missing.tmx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description);
        const Finished run = runWithoutDisplay(game, "--course '" + c.input + "'");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind("birdivane: cannot play this course: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("display"), std::string::npos) << "it went on to open a window:\n" << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        // The checker's own verdict on the same file is the line the game gives.
        const Finished checker = runWithoutDisplay(std::string(BIRDIVANE_BUILD_DIR) + "/birdivane-mapcheck", "'" + c.input + "'");
        const std::size_t error = checker.out.find("error: ");
        if (error != std::string::npos)
        {
            const std::string line = checker.out.substr(error + 7, checker.out.find('\n', error) - error - 7);
            EXPECT_NE(run.err.find(line), std::string::npos) << "the checker says " << line << "\nthe game says " << run.err;
        }
    }
}

// A replay the game cannot play is refused before any window, in the reader's words.
TEST(CommandLine, ARefusedReplayIsToldWithoutAWindow)
{
    const TemporaryFolder folder;
    std::ofstream(folder.path / "map.replay") << "<map width=\"3\"/>";
    std::string cut = readFile(std::string(BIRDIVANE_SOURCE_DIR) + "/tests/replay/data/short-match.replay");
    cut.resize(cut.size() / 2);
    std::ofstream(folder.path / "cut.replay", std::ios::binary) << cut;
    // A pipe is refused at once, never waited on; a course field naming a folder, a path
    // out of the course folders or a name cut by a NUL is refused by the reader.
    ASSERT_EQ(::mkfifo((folder.path / "pipe.replay").c_str(), 0600), 0);
    Birdivane::MatchRecord hostile;
    hostile.gameVersion = "0.9.0";
    hostile.seats.resize(4);
    std::string fault;
    const std::pair<const char*, std::string> courses[] = {
        {"folder.replay", "courses/"}, {"zero.replay", "../../../../../../../../dev/zero"},
        {"nul.replay", std::string("grassmap.tmx\0../x", 17)}};
    for (const auto& [file, course] : courses)
    {
        hostile.course = course;
        ASSERT_TRUE(Birdivane::ReplayFile::save((folder.path / file).string(), hostile, fault)) << fault;
    }
    const Case cases[] = {
        {"no such file", (folder.path / "missing.replay").string(), "missing.replay: cannot be opened"},
        {"not a replay", (folder.path / "map.replay").string(), "map.replay: byte 0: is not a Birdivane replay"},
        {"cut short", (folder.path / "cut.replay").string(), "cut.replay: byte "},
        {"a pipe", (folder.path / "pipe.replay").string(), "pipe.replay: is not a regular file"},
        {"a folder for a course", (folder.path / "folder.replay").string(), "is no course file's name"},
        {"a device for a course", (folder.path / "zero.replay").string(), "is no course file's name"},
        {"a NUL in the course", (folder.path / "nul.replay").string(), "is no course file's name"},
    };
    for (const char* option : {"--replay", "--verify-replay"})
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(option) + ": " + c.description);
        const Finished run = runWithoutDisplay(game, std::string(option) + " '" + c.input + "'");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind("birdivane: cannot play this replay: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("display"), std::string::npos) << "it went on to open a window:\n" << run.err;
    }
}

namespace
{

// The game window's size on the display, from xdotool; 0 x 0 when it cannot be told.
// The size of the window the search finds; 0 by 0 when there is none.
std::pair<int, int> windowSize(const std::string& search)
{
    int width = 0;
    int height = 0;
    if (FILE* pipe = ::popen((search + " getwindowgeometry --shell 2>/dev/null").c_str(), "r"))
    {
        char line[128];
        while (std::fgets(line, sizeof line, pipe))
        {
            std::sscanf(line, "WIDTH=%d", &width);
            std::sscanf(line, "HEIGHT=%d", &height);
        }
        ::pclose(pipe);
    }
    return {width, height};
}

} // namespace

TEST(CommandLine, AWindowModeHoldsForThisStartAndTheSavedSettingStays)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(PrivateDisplay::start(1920, 1080).isUp());
    const fs::path settings = fs::path(std::getenv(Quarnel::SettingsFolder::overrideVariable)) / "settings.txt";
    struct ModeCase
    {
        std::vector<std::string> arguments;
        const char* saved; // the settings file's fullscreen value
        bool fullScreen;   // what the window must be
    };
    const ModeCase cases[] = {
        {{"--windowed"}, "true", false},
        {{"--fullscreen"}, "false", true},
        // A quick play starts in the mode asked for too, and says nothing on a good map.
        {{"--course", "../assets/grassmap.tmx", "--windowed"}, "true", false},
    };
    const TemporaryFolder outputs;
    for (const ModeCase& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        fs::create_directories(settings.parent_path());
        std::ofstream(settings) << "fullscreen = " << c.saved << "\n";
        const fs::path errors = outputs.path / "err";
        {
            RealGame running(game, testFolder, errors.string(), c.arguments);
            ASSERT_TRUE(running.waitForWindow());
            const auto [width, height] = windowSize(running.windowSearch());
            if (c.fullScreen)
            {
                EXPECT_EQ(width, 1920);
                EXPECT_EQ(height, 1080);
            }
            else
            {
                EXPECT_GT(width, 0);
                EXPECT_LT(width, 1920);
            }
        }
        EXPECT_NE(readFile(settings).find(std::string("fullscreen = ") + c.saved + "\n"), std::string::npos)
            << readFile(settings);
        EXPECT_EQ(readFile(errors).find("birdivane:"), std::string::npos) << readFile(errors);
    }
}
