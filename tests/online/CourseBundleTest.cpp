// A course as it travels, on a disk: the host gathers a shipped course's map and pictures,
// a joiner keeps what passes the course check in a folder named by its hash, and the
// catalogue lists it after the shipped ones with the host it came from. What fails is
// refused with why, and nothing of it is left behind.
#include "game/courses/CourseCatalog.hpp"
#include "game/menu/CourseBundle.hpp"
#include "game/replay/ContentHash.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Birdivane;
namespace fs = std::filesystem;

namespace
{

const std::string assets = std::string(BIRDIVANE_SOURCE_DIR) + "/assets/";
const std::string seaside = "courses/seaside.tmx";
const std::string seasideName = "Gull Point Links";

// A folder of the test's own, gone afterwards.
struct Scratch
{
    fs::path folder;
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "birdivane-bundle-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string path() const { return folder.string() + "/"; }
};

std::uint64_t hashOf(const CourseFiles& files)
{
    return ContentHash::of(files.files.front().bytes.data(), files.files.front().bytes.size());
}

} // namespace

TEST(CourseBundle, AGatheredCourseIsKeptByItsHashAndListedWithItsHost)
{
    CourseFiles files;
    std::string fault;
    ASSERT_TRUE(CourseBundle::gather(assets, seaside, files, fault)) << fault;
    ASSERT_GE(files.files.size(), 2u);
    EXPECT_EQ(files.files.front().path, seaside);
    // The tilesets' pictures and the objects' own, each once, as named from the asset folder.
    std::vector<std::string> paths;
    for (const CourseFiles::File& file : files.files)
        paths.push_back(file.path);
    for (const char* named : {"tiles/terrain.png", "sprites/goal.png", "sprites/ball_red.png"})
        EXPECT_EQ(std::count(paths.begin(), paths.end(), named), 1) << named;

    Scratch own;
    const std::string kept = own.path() + "received/";
    std::string map;
    ASSERT_EQ(CourseBundle::keep(kept, seasideName, hashOf(files), "ann-laptop", files, map), "");
    EXPECT_EQ(map, CourseBundle::folderFor(hashOf(files)) + "/" + seaside);
    EXPECT_TRUE(fs::is_regular_file(kept + map));

    CourseCatalog catalog;
    catalog.start(assets, nullptr, own.path());
    catalog.waitForAll();
    const CourseCatalog::Course& last = catalog.getCourses().back();
    EXPECT_EQ(last.folder, kept + CourseBundle::folderFor(hashOf(files)) + "/");
    EXPECT_EQ(last.report.file, seaside);
    EXPECT_EQ(last.report.name, seasideName);
    EXPECT_EQ(last.report.refusal, "");
    EXPECT_EQ(last.origin, "ann-laptop");
    EXPECT_EQ(catalog.find(catalog.choiceOf(last)), &last);
}

TEST(CourseBundle, WhatIsNotTheOfferedCourseIsRefusedAndNothingIsLeft)
{
    CourseFiles good;
    std::string fault;
    ASSERT_TRUE(CourseBundle::gather(assets, seaside, good, fault)) << fault;
    CourseFiles broken = good;
    broken.files.front().bytes = "<map version=\"1.5\"></map>";
    CourseFiles outside = good;
    outside.files.back().path = "../escape.png";
    struct Case
    {
        const char* what;
        CourseFiles files;
        std::uint64_t hash;
        std::string name;
        const char* refusal;
    };
    for (const Case& refused : {
             Case{"another map than offered", good, hashOf(good) + 1, seasideName, "not the one the host offered"},
             Case{"a map the course check refuses", broken, hashOf(broken), seasideName, "seaside.tmx"},
             Case{"a map of another name", good, hashOf(good), "Other Links", "calls itself Gull Point Links"},
             Case{"a file outside its folder", outside, hashOf(outside), seasideName, "outside its folder"},
         })
    {
        SCOPED_TRACE(refused.what);
        Scratch own;
        std::string map;
        const std::string why = CourseBundle::keep(own.path(), refused.name, refused.hash, "h", refused.files, map);
        EXPECT_NE(why.find(refused.refusal), std::string::npos) << why;
        EXPECT_TRUE(fs::is_empty(own.folder)) << "something was left behind";
    }
}

TEST(CourseBundle, AMapNamingAFileOutsideItsFolderOrOverTheBoundsIsNotGathered)
{
    Scratch folder;
    fs::copy_file(assets + seaside, folder.path() + "map.tmx");
    std::string fault;
    CourseFiles files;
    // Its pictures lie above the folder it is gathered from.
    EXPECT_FALSE(CourseBundle::gather(folder.path(), "map.tmx", files, fault));
    EXPECT_NE(fault.find("map.tmx"), std::string::npos) << fault;

    std::vector<std::uint64_t> sizes{100, CourseFiles::mostFileBytes, 1};
    EXPECT_FALSE(CourseFiles::fitsBounds(sizes, fault));
    EXPECT_NE(fault.find("more than 67108864"), std::string::npos) << fault;
}
