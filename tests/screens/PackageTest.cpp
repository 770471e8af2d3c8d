// The files a desktop reads pass their validators, and "cpack -G DEB" makes a Debian
// package that declares its libraries, holds every installed file below /usr, and whose
// unpacked game starts from an unrelated folder. Nothing is installed into the system.
#include "InstalledCopy.hpp"
#include "PrivateDisplay.hpp"
#include "RealGame.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using InstalledCopy::freshFolder;
using InstalledCopy::readFile;

namespace
{

const fs::path installSources = fs::path(BIRDIVANE_SOURCE_DIR) / "tools" / "install";

// Runs a command with its output to `log`; its exit status.
int run(const std::string& command, const fs::path& log)
{
    const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveTool(const std::string& name)
{
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

struct ValidatedFile
{
    const char* tool;
    std::string command;
};

// Each file a desktop or "man" reads, through the checker Debian uses for it. The metainfo
// is checked without the network, so its screenshot addresses are not fetched.
TEST(DesktopFiles, PassTheirValidators)
{
    const fs::path log = fs::temp_directory_path() / ("birdivane-validate-" + std::to_string(::getpid()) + ".log");
    const ValidatedFile files[] = {
        {"desktop-file-validate", "desktop-file-validate '" + (installSources / "birdivane.desktop").string() + "'"},
        {"appstreamcli", "appstreamcli validate --no-net '" +
                             (installSources / "org.birdivane.Birdivane.metainfo.xml").string() + "'"},
        // man's own warnings from groff: bad requests, unknown macros, lines it cannot set.
        {"man", "{ LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" +
                    (installSources / "birdivane.6").string() + "' > /dev/null; }"},
    };
    for (const ValidatedFile& file : files)
    {
        SCOPED_TRACE(file.command);
        if (!haveTool(file.tool))
        {
            ADD_FAILURE() << file.tool << " is missing: run tools/setup.sh";
            continue;
        }
        EXPECT_EQ(run(file.command, log), 0) << readFile(log);
        if (std::string(file.tool) == "man")
        {
            EXPECT_EQ(readFile(log), "") << "groff warned about the manual page";
        }
    }
    fs::remove(log);
}

// The software centre's release and the package's version are the project's version.
TEST(DesktopFiles, TheMetainfoReleaseIsTheProjectVersion)
{
    const std::string metainfo = readFile(installSources / "org.birdivane.Birdivane.metainfo.xml");
    std::smatch release;
    ASSERT_TRUE(std::regex_search(metainfo, release, std::regex("<release version=\"([^\"]+)\"")));
    EXPECT_EQ(release[1].str(), BIRDIVANE_VERSION) << "add a release to the metainfo for the new version";
}

// The package every case reads, made once per test run by the DebianPackage.Make step
// (a CTest fixture, see CMakeLists.txt): packing takes the better part of a minute, and
// nothing here changes it. Each case works in a scratch folder of its own.
class DebianPackage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        {
            if (!haveTool(tool))
                GTEST_FAIL() << tool << " is missing: run tools/setup.sh";
        }
        folder = freshFolder("birdivane-deb");
        // Named birdivane_VERSION_ARCH.deb, for whichever machine it was built on.
        const std::string stem = "birdivane_" + std::string(BIRDIVANE_VERSION) + "_";
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(BIRDIVANE_PACKAGE_DIR, missing))
            if (entry.path().extension() == ".deb" && entry.path().filename().string().rfind(stem, 0) == 0)
                package = entry.path();
        ASSERT_FALSE(package.empty()) << "no " << stem << "*.deb in " << BIRDIVANE_PACKAGE_DIR
                                      << " (ctest makes it first, in DebianPackage.Make):\n"
                                      << readFile(fs::path(BIRDIVANE_PACKAGE_DIR) / "cpack.log");
    }

    void TearDown() override { fs::remove_all(folder); }

    // What a dpkg-deb command prints about the package.
    std::string dpkgDeb(const std::string& arguments)
    {
        EXPECT_EQ(run("dpkg-deb " + arguments + " '" + package.string() + "'", folder / "dpkg-deb.log"), 0);
        return readFile(folder / "dpkg-deb.log");
    }

    fs::path folder;
    fs::path package;
};

TEST_F(DebianPackage, DeclaresItsNameVersionAndLibraries)
{
    const std::string info = dpkgDeb("--info");
    EXPECT_NE(info.find(" Package: birdivane\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" Version: " + std::string(BIRDIVANE_VERSION) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" Section: games\n"), std::string::npos) << info;
    std::smatch depends;
    ASSERT_TRUE(std::regex_search(info, depends, std::regex(" Depends: ([^\n]*)\n"))) << info;
    // Without any of these the game does not start, or starts without a sound.
    std::set<std::string> packages;
    const std::string list = depends[1].str();
    const std::regex entry("(?:^|, )([^ ,]+)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        packages.insert((*it)[1].str());
    for (const char* library : {"libsfml-graphics2.5", "libsfml-window2.5", "libsfml-system2.5",
                                "libsfml-audio2.5", "libopenal1", "libstdc++6"})
        EXPECT_EQ(packages.count(library), 1u) << library << " is not among: " << list;
}

TEST_F(DebianPackage, HoldsEveryInstalledFileBelowUsr)
{
    const std::string contents = dpkgDeb("--contents");
    for (const fs::path& file : InstalledCopy::expectedFiles())
        EXPECT_NE(contents.find(" ./usr/" + file.generic_string() + "\n"), std::string::npos) << file;
    // The icons are the desktop's alone, and the game's data holds no build leftovers.
    EXPECT_EQ(contents.find("share/birdivane/assets/icons"), std::string::npos);
    EXPECT_EQ(contents.find("CMakeFiles"), std::string::npos);
    EXPECT_TRUE(std::regex_search(contents, std::regex("-rwxr-xr-x [^\n]* ./usr/bin/birdivane\n"))) << contents;
}

// dpkg installs the package and removes it again leaving nothing behind. It works on a
// system root of the test's own (its own package database), never on the machine's.
TEST_F(DebianPackage, InstallsWithDpkgAndRemovesCleanly)
{
    const fs::path root = folder / "system";
    const fs::path database = root / "var" / "lib" / "dpkg";
    fs::create_directories(database / "info");
    fs::create_directories(database / "updates");
    std::ofstream(database / "status").close();
    std::ofstream(database / "available").close();
    // The root's database knows no other package, so the libraries the package needs are
    // taken as there (the machine's own are, as the package's Depends test shows).
    const std::string dpkg = "dpkg --root='" + root.string() + "' --log=/dev/null --force-not-root ";
    ASSERT_EQ(run(dpkg + "--force-depends -i '" + package.string() + "'", folder / "install.log"), 0)
        << readFile(folder / "install.log");
    for (const fs::path& file : InstalledCopy::expectedFiles())
        EXPECT_TRUE(fs::exists(root / "usr" / file)) << file;
    ASSERT_EQ(run(dpkg + "-s birdivane", folder / "status.log"), 0);
    EXPECT_NE(readFile(folder / "status.log").find("Status: install ok installed"), std::string::npos)
        << readFile(folder / "status.log");

    ASSERT_EQ(run(dpkg + "-r birdivane", folder / "remove.log"), 0) << readFile(folder / "remove.log");
    std::vector<std::string> left;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry)
    {
        if (entry->path() == database)
        {
            entry.disable_recursion_pending();
            continue;
        }
        if (!entry->is_directory())
            left.push_back(entry->path().string());
    }
    EXPECT_TRUE(left.empty()) << left.size() << " files left, the first " << (left.empty() ? "" : left.front());
    EXPECT_FALSE(fs::exists(root / "usr" / "share" / "birdivane"));
}

TEST_F(DebianPackage, TheUnpackedGameStartsFromAnotherFolder)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    // A screen of its own: another test's game on a shared screen would take the clicks.
    ASSERT_TRUE(PrivateDisplay::start(1920, 1080).isUp());
    const fs::path unpacked = folder / "root";
    ASSERT_EQ(run("dpkg-deb -x '" + package.string() + "' '" + unpacked.string() + "'", folder / "unpack.log"), 0)
        << readFile(folder / "unpack.log");
    InstalledCopy::playsFromAnotherFolder(unpacked / "usr" / "bin" / "birdivane");
}

} // namespace
