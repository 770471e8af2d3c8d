// The game finds its data and its catalogues from its executable's place, installed or in a build.
#include "core/DataFolder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Quarnel::DataFolder;

namespace
{

TEST(DataFolder, IsFoundBesideAnInstalledOrBuiltExecutable)
{
    std::string pattern = (fs::temp_directory_path() / "birdivane-data-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const auto makeData = [](const fs::path& at) {
        fs::create_directories(at / "assets" / "GUIs");
        std::ofstream(at / "assets" / "GUIs" / "MainMenu.txt") << "// menu\n";
    };
    makeData(root / "prefix" / "share" / "birdivane");
    makeData(root / "checkout");
    fs::create_directories(root / "empty" / "bin");

    EXPECT_EQ(DataFolder::forExecutable(root / "prefix" / "bin" / "birdivane"),
              root / "prefix" / "share" / "birdivane" / "assets");
    EXPECT_EQ(DataFolder::forExecutable(root / "checkout" / "build" / "birdivane"), root / "checkout" / "build");
    EXPECT_EQ(DataFolder::forExecutable(root / "empty" / "bin" / "birdivane"), fs::path())
        << "no data anywhere: the game stays where it was started";

    // The catalogues go where the install puts them (PREFIX/share/locale) or sit in the
    // build's own folder, wherever the game was started from.
    fs::create_directories(root / "checkout" / "build" / "locale");
    const fs::path noCatalogues = root / "checkout" / "other-build" / "birdivane";
    fs::create_directories(noCatalogues.parent_path());
    EXPECT_EQ(DataFolder::catalogueFolder(root / "prefix" / "bin" / "birdivane"), root / "prefix" / "share" / "locale");
    EXPECT_EQ(DataFolder::catalogueFolder(root / "checkout" / "build" / "birdivane"),
              root / "checkout" / "build" / "locale");
    EXPECT_EQ(DataFolder::catalogueFolder(noCatalogues), fs::path()) << "a build without catalogues";
    EXPECT_EQ(DataFolder::catalogueFolder(root / "empty" / "bin" / "birdivane"), fs::path());

    fs::remove_all(root);
}

} // namespace
