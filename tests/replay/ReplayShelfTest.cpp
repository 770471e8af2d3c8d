#include "game/replay/ReplayFile.hpp"
#include "game/replay/ReplayShelf.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using Birdivane::MatchRecord;
using Birdivane::ReplayShelf;

namespace
{

// A folder of this test's own under the data folder the test support points at.
std::filesystem::path shelfFolder(const char* name)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("BIRDIVANE_DATA_DIR")) / name;
    std::filesystem::remove_all(folder);
    return folder;
}

MatchRecord playedAt(std::int64_t when, const std::string& course = "courses/town.tmx")
{
    MatchRecord record;
    record.course = course;
    record.playedAt = when;
    record.seats.resize(1);
    return record;
}

} // namespace

// The newest twenty stay, newest first; a kept one outlives any number of matches after it.
TEST(ReplayShelf, KeepsTheLatestTwentyAndWhatThePlayersKept)
{
    const ReplayShelf shelf(shelfFolder("shelf"));
    std::string fault;
    std::filesystem::path first;
    ASSERT_TRUE(shelf.put(playedAt(1797400000), fault, &first)) << fault;
    EXPECT_EQ(first.filename().string(), "20261216-054640-town.replay");
    ASSERT_TRUE(shelf.keep(first, fault)) << fault;
    for (int match = 1; match <= 25; ++match)
        ASSERT_TRUE(shelf.put(playedAt(1797400000 + match * 60), fault)) << fault;

    const auto latest = shelf.latest();
    ASSERT_EQ(latest.size(), ReplayShelf::latestCount);
    EXPECT_EQ(latest.front().filename().string(), ReplayShelf::fileName(playedAt(1797400000 + 25 * 60)));
    EXPECT_EQ(latest.back().filename().string(), ReplayShelf::fileName(playedAt(1797400000 + 6 * 60)));
    ASSERT_EQ(shelf.kept().size(), 1u);
    MatchRecord read;
    std::string refusal;
    EXPECT_TRUE(Birdivane::ReplayFile::load(shelf.kept().front().string(), read, refusal)) << refusal;
}

TEST(ReplayShelf, TwoMatchesInOneSecondAndOddCourseNamesGetFilesOfTheirOwn)
{
    const ReplayShelf shelf(shelfFolder("names"));
    std::string fault;
    std::filesystem::path a, b, odd;
    ASSERT_TRUE(shelf.put(playedAt(1797400000), fault, &a)) << fault;
    ASSERT_TRUE(shelf.put(playedAt(1797400000), fault, &b)) << fault;
    EXPECT_NE(a, b);
    ASSERT_TRUE(shelf.put(playedAt(1797400000, "../maps/my map: v2/../../etc.tmx"), fault, &odd)) << fault;
    EXPECT_EQ(odd.parent_path(), a.parent_path()) << "a course's name never leads out of the folder";
    EXPECT_EQ(shelf.latest().size(), 3u);
}

TEST(ReplayShelf, AFolderThatCannotBeMadeIsSaid)
{
    const ReplayShelf shelf("/proc/birdivane-replays");
    std::string fault;
    EXPECT_FALSE(shelf.put(playedAt(0), fault));
    EXPECT_NE(fault.find("/proc/birdivane-replays"), std::string::npos) << fault;
    EXPECT_TRUE(shelf.latest().empty());
}
