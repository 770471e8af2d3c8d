/*
 * Sets up scratch folders, reads files back whole and runs an installed binary to judge it by its
 * exit code, its error output and the files it leaves. The play check builds on the other helpers:
 * it starts the game in a fresh folder, sends its errors to a file outside that folder, and reads
 * them once the game has ended. Failures are recorded through GoogleTest, so these functions
 * belong inside a running test.
 */
#include "InstalledCopy.hpp"

#include "RealGame.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace InstalledCopy
{

const std::vector<fs::path>& expectedFiles()
{
    static const std::vector<fs::path> files = {
        "bin/birdivane",
        "share/birdivane/assets/GUIs/MainMenu.txt",
        "share/birdivane/assets/grassmap.tmx",
        "share/birdivane/assets/LuckiestGuy.ttf",
        "share/birdivane/assets/Comfortaa.copyright",
        "share/birdivane/fonts/arial.ttf",
        "share/birdivane/fonts/LuckiestGuy.ttf",
        "share/birdivane/fonts/LiberationSans.copyright",
        "share/birdivane/fonts/Comfortaa.copyright",
        "share/applications/birdivane.desktop",
        "share/metainfo/org.birdivane.Birdivane.metainfo.xml",
        "share/icons/hicolor/64x64/apps/birdivane.png",
        "share/icons/hicolor/128x128/apps/birdivane.png",
        "share/icons/hicolor/256x256/apps/birdivane.png",
        "share/icons/hicolor/scalable/apps/birdivane.svg",
        "share/man/man6/birdivane.6",
    };
    return files;
}

fs::path freshFolder(const std::string& name)
{
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp creates the folder and overwrites the six X's in place, so afterwards the pattern
    // holds the real path.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    // A file that did not open adds no characters here, so the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

void playsFromAnotherFolder(const fs::path& binary)
{
    const fs::path elsewhere = freshFolder("birdivane-elsewhere");
    // Kept beside the folder, not in it, or the emptiness check below would fail. It borrows the
    // folder's unique name: birdivane-elsewhere-Ab12Cd gives
    // birdivane-elsewhere-Ab12Cd-errors.txt.
    const fs::path errors = fs::temp_directory_path() / (elsewhere.filename().string() + "-errors.txt");
    {
        RealGame game(binary.string(), elsewhere.string(), errors.string());
        // A failed ASSERT returns from this function only; the calling test carries on.
        ASSERT_TRUE(game.waitForWindow());
        // The exit button is only there when the menu's widget file was found.
        RealGame::clickAt(RealGame::centreOf("MainMenu.txt", "exitButton"));
        EXPECT_EQ(game.waitForExit(), 0) << "the installed game did not reach its menu's exit button";
        // A missing picture, font or sound is reported as it falls back to a default. The
        // graphics driver's own remark about vertical sync is not the game's.
        std::istringstream lines(readFile(errors));
        for (std::string line; std::getline(lines, line);)
            if (line.find("vertical sync") == std::string::npos)
                ADD_FAILURE() << "the installed game said: " << line;
    }
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "the game wrote into the folder it was started from";
    fs::remove_all(elsewhere);
    fs::remove(errors);
}

} // namespace InstalledCopy
