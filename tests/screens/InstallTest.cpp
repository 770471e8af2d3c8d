// "cmake --install" to a fresh prefix: the game, its data, a desktop entry and an icon
// land in the usual places, and the installed game, started from an unrelated folder,
// reaches the menu with all its pictures and fonts and leaves by its exit button.
#include "PrivateDisplay.hpp"
#include "RealGame.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

fs::path freshFolder(const std::string& name)
{
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Install, TheInstalledGameStartsFromAnyFolderWithAllItsData)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    // A screen of its own: another test's game on a shared screen would take the clicks.
    ASSERT_TRUE(PrivateDisplay::start(1920, 1080).isUp());
    const fs::path prefix = freshFolder("birdivane-prefix");
    const fs::path elsewhere = freshFolder("birdivane-elsewhere");
    const std::string install = std::string(BIRDIVANE_CMAKE) + " --install " + BIRDIVANE_BUILD_DIR + " --prefix " +
                                prefix.string() + " > " + (prefix / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readFile(prefix / "install.log");

    const fs::path data = prefix / "share" / "birdivane";
    for (const fs::path& file : {prefix / "bin" / "birdivane", data / "assets" / "GUIs" / "MainMenu.txt",
                                 data / "assets" / "grassmap.tmx", data / "assets" / "LuckiestGuy.ttf",
                                 data / "fonts" / "arial.ttf", data / "fonts" / "LuckiestGuy.ttf"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_EQ(::access((prefix / "bin" / "birdivane").c_str(), X_OK), 0);
    const std::string entry = readFile(prefix / "share" / "applications" / "birdivane.desktop");
    EXPECT_NE(entry.find("Exec=birdivane\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=birdivane\n"), std::string::npos) << entry;
    sf::Image icon;
    EXPECT_TRUE(icon.loadFromFile((prefix / "share" / "icons" / "hicolor" / "64x64" / "apps" / "birdivane.png").string()));
    EXPECT_EQ(icon.getSize(), sf::Vector2u(64, 64));

    {
        const fs::path errors = prefix / "errors.txt";
        RealGame game((prefix / "bin" / "birdivane").string(), elsewhere.string(), errors.string());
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
    fs::remove_all(prefix);
    fs::remove_all(elsewhere);
}

} // namespace
