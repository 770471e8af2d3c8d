// "cmake --install" to a fresh prefix: the game, its data, the desktop entry, metainfo,
// icons, manual page and the fonts' licences land in the usual places, and the installed game, started from an unrelated folder,
// reaches the menu with all its pictures and fonts and leaves by its exit button, and
// speaks German when asked to.
#include "InstalledCopy.hpp"
#include "PrivateDisplay.hpp"
#include "RealGame.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using InstalledCopy::freshFolder;
using InstalledCopy::readFile;

namespace
{

TEST(Install, TheInstalledGameStartsFromAnyFolderWithAllItsData)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    // A screen of its own: another test's game on a shared screen would take the clicks.
    ASSERT_TRUE(PrivateDisplay::start(1920, 1080).isUp());
    const fs::path prefix = freshFolder("birdivane-prefix");
    const std::string install = std::string(BIRDIVANE_CMAKE) + " --install " + BIRDIVANE_BUILD_DIR + " --prefix " +
                                prefix.string() + " > " + (prefix / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readFile(prefix / "install.log");

    for (const fs::path& file : InstalledCopy::expectedFiles())
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_EQ(::access((prefix / "bin" / "birdivane").c_str(), X_OK), 0);
    const std::string entry = readFile(prefix / "share" / "applications" / "birdivane.desktop");
    EXPECT_NE(entry.find("Exec=birdivane\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=birdivane\n"), std::string::npos) << entry;
    for (const unsigned size : {64u, 128u, 256u})
    {
        const std::string side = std::to_string(size);
        sf::Image icon;
        EXPECT_TRUE(icon.loadFromFile(
            (prefix / "share" / "icons" / "hicolor" / (side + "x" + side) / "apps" / "birdivane.png").string()));
        EXPECT_EQ(icon.getSize(), sf::Vector2u(size, size));
    }

    // The installed game speaks the player's language from any folder: its catalogues are
    // where the install put them, below the prefix, not beside the folder it starts in.
    const fs::path elsewhere = freshFolder("birdivane-elsewhere");
    const std::string help = "cd '" + elsewhere.string() + "' && env -u DISPLAY LANGUAGE=de LANG=de_DE.UTF-8 '" +
                             (prefix / "bin" / "birdivane").string() + "' --help > out.txt 2> err.txt";
    ASSERT_EQ(std::system(help.c_str()), 0) << readFile(elsewhere / "err.txt");
    EXPECT_NE(readFile(elsewhere / "out.txt").find("Diese Hilfe ausgeben und beenden"), std::string::npos)
        << readFile(elsewhere / "out.txt");
    EXPECT_EQ(readFile(elsewhere / "err.txt"), "");
    fs::remove_all(elsewhere);

    InstalledCopy::playsFromAnotherFolder(prefix / "bin" / "birdivane");
    fs::remove_all(prefix);
}

} // namespace
