#include "game/replay/ReplayFile.hpp"
#include "game/replay/ReplayShelf.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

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

MatchRecord playedAt(std::int64_t when, const std::string& course = "town.tmx")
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

namespace
{

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

// Keep never overwrites: a replay of the same name already kept (one kept before, or a
// friend's dropped in by hand) stays as it was, and the newly kept one takes a new name, so
// every file is listed once.
TEST(ReplayShelf, KeepGivesANewNameWhenTheKeptOneIsTaken)
{
    const ReplayShelf shelf(shelfFolder("keep-taken"));
    std::string fault;
    std::filesystem::path first, again;
    ASSERT_TRUE(shelf.put(playedAt(1797400000), fault, &first)) << fault;
    writeText(shelf.keptFolder() / first.filename(), "a friend's replay");
    ASSERT_TRUE(shelf.keep(first, fault)) << fault;
    EXPECT_EQ(contentOf(shelf.keptFolder() / first.filename()), "a friend's replay");
    EXPECT_FALSE(std::filesystem::exists(first)) << "the kept replay left the latest";

    // Kept a second time under the same name (matches of one second on one course).
    ASSERT_TRUE(shelf.put(playedAt(1797400000), fault, &again)) << fault;
    std::filesystem::rename(again, first);
    ASSERT_TRUE(shelf.keep(first, fault)) << fault;

    const auto kept = shelf.kept();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(std::set<std::filesystem::path>(kept.begin(), kept.end()).size(), 3u) << "no file is listed twice";
    std::size_t readable = 0;
    for (const auto& file : kept)
    {
        MatchRecord read;
        std::string refusal;
        readable += Birdivane::ReplayFile::load(file.string(), read, refusal) ? 1 : 0;
    }
    EXPECT_EQ(readable, 2u) << "both kept matches are there, beside the friend's file";
}

// The latest twenty are the game's own replays: files it did not write (another name, or
// its name pattern over something that is no replay) are neither counted nor removed.
TEST(ReplayShelf, TheLatestTwentyCountAndDropOnlyTheGamesOwnFiles)
{
    const std::filesystem::path folder = shelfFolder("foreign");
    const ReplayShelf shelf(folder);
    const std::vector<std::filesystem::path> foreign = {
        folder / "0-notes.replay", folder / "notes.replay", folder / "20200101-000000-town.replay",
        folder / "zz-from-a-friend.replay"};
    for (const auto& file : foreign)
        writeText(file, "not written by the game");
    std::filesystem::create_directories(folder / "20200101-000001-folder.replay");
    std::string fault;
    for (int match = 1; match <= 25; ++match)
        ASSERT_TRUE(shelf.put(playedAt(1797400000 + match * 60), fault)) << fault;

    for (const auto& file : foreign)
        EXPECT_EQ(contentOf(file), "not written by the game") << file;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "20200101-000001-folder.replay"));
    std::size_t own = 0;
    for (const auto& file : shelf.latest())
    {
        MatchRecord read;
        std::string refusal;
        own += Birdivane::ReplayFile::load(file.string(), read, refusal) ? 1 : 0;
    }
    EXPECT_EQ(own, ReplayShelf::latestCount);
    EXPECT_TRUE(std::filesystem::exists(folder / ReplayShelf::fileName(playedAt(1797400000 + 6 * 60))));
    EXPECT_FALSE(std::filesystem::exists(folder / ReplayShelf::fileName(playedAt(1797400000 + 5 * 60))));
}
