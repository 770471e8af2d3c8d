#include "../support/ShippedCourses.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int runGenerator(const std::string& arguments)
{
    const std::string command = std::string("\"") + BIRDIVANE_ASSETGEN + "\" " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

// A fresh, empty folder of its own below the system's temporary folder.
fs::path scratchFolder(const std::string& tag)
{
    const fs::path folder = fs::temp_directory_path() / ("birdivane-assetgen-" + std::to_string(getpid()) + "-" + tag);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
} // namespace

// Two runs give the same bytes, and those bytes are the committed assets: nothing in the
// generator depends on time, addresses or an unseeded random source, and the committed
// files are up to date with the generator.
TEST(AssetGenerator, RemakesTheCommittedAssetsByteForByte)
{
    const fs::path first = scratchFolder("a");
    const fs::path second = scratchFolder("b");
    ASSERT_EQ(runGenerator("\"" + first.string() + "\""), 0);
    ASSERT_EQ(runGenerator("\"" + second.string() + "\""), 0);

    const fs::path committed = fs::path(BIRDIVANE_SOURCE_DIR) / "assets";
    std::set<std::string> maps;
    for (const auto& entry : fs::recursive_directory_iterator(first))
    {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), first);
        if (relative.extension() == ".tmx")
            maps.insert(relative.generic_string());
        const std::string made = bytesOf(entry.path());
        EXPECT_EQ(made, bytesOf(second / relative)) << relative << " differs between two runs";
        EXPECT_TRUE(made == bytesOf(committed / relative))
            << relative << " differs from the committed file: run birdivane-assetgen on assets/ and commit";
    }
    // Every shipped course is made by the generator, so this comparison covers it.
    EXPECT_EQ(maps, std::set<std::string>(shippedCourses.begin(), shippedCourses.end()));
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(AssetGenerator, WithoutAnOutputFolderPrintsUsageAndFails)
{
    EXPECT_NE(runGenerator(""), 0);
    EXPECT_NE(runGenerator("--preview"), 0);
}

// The course preview reads each committed map back and renders it; a broken map or a
// missing picture would make it fail.
TEST(AssetGenerator, RendersTheCoursePreviewFromTheCommittedAssets)
{
    const fs::path folder = scratchFolder("preview");
    const fs::path picture = folder / "course.png";
    const std::string assets = (fs::path(BIRDIVANE_SOURCE_DIR) / "assets").string();
    for (const std::string& course : shippedCourses)
    {
        SCOPED_TRACE(course);
        fs::remove(picture);
        ASSERT_EQ(runGenerator("--preview \"" + assets + "\" \"" + picture.string() + "\" --shapes --course " + course),
                  0);
        EXPECT_TRUE(fs::file_size(picture) > 0);
    }
    EXPECT_NE(runGenerator("--preview \"" + folder.string() + "\" \"" + picture.string() + "\""), 0)
        << "a folder without a map must be refused";
    fs::remove_all(folder);
}
