// A map maker's quick play: the game opens on the map's match, and each new save of the
// map is played again without a restart: a changed map rebuilds the match on it, a broken
// one is refused on the menu's banner, from where Play or the next save tries again.
#include "Sandbox.hpp"
#include "ScreenDriver.hpp"

#include "engine/GameObject.hpp"
#include "game/match/Player.hpp"
#include "game/menu/MenuState.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/setup/CourseWatch.hpp"
#include "game/setup/NextMatch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Birdivane::CourseWatch;
using Birdivane::NextMatch;

namespace
{

// The shipped course with player 1's ball moved right by `shift` pixels.
std::string courseWithBallMoved(int shift)
{
    std::string map = Sandbox::original("grassmap.tmx");
    const std::string was = "name=\"player1\" x=\"258\"";
    const std::size_t at = map.find(was);
    EXPECT_NE(at, std::string::npos) << "the shipped course's player 1 is not where the test expects";
    if (at != std::string::npos)
        map.replace(at, was.size(), "name=\"player1\" x=\"" + std::to_string(258 + shift) + "\"");
    return map;
}

// Writes the map as an editor saves it: in two steps a frame apart, the file half written
// in between, so a reload of the half file would be refused.
void save(ScreenDriver& driver, const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text.substr(0, text.size() / 2);
    driver.play(CourseWatch::pollSeconds);
    std::ofstream(file, std::ios::binary) << text;
    // Far from the last write's time, even on a file system that keeps whole seconds.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
}

float ballX()
{
    const auto playing = gameplay();
    return playing && !playing->getPlayers().empty() ? playing->getPlayers()[0]->gameObject->getPosition().x : -1.f;
}

// Ends the quick play, so the next test's game opens on the menu again.
struct QuickPlay
{
    QuickPlay(const std::string& folder, const std::string& file) { NextMatch::getInstance().setQuickPlay(folder, file); }
    ~QuickPlay() { NextMatch::getInstance().endQuickPlay(); }
};

} // namespace

TEST(QuickPlay, OpensOnTheMapAndEachSaveReloadsItOrShowsTheRefusal)
{
    Sandbox sandbox;
    const fs::path map = sandbox.assets() / "mine.tmx";
    sandbox.write("mine.tmx", courseWithBallMoved(0));
    const QuickPlay quickPlay(sandbox.assets().string() + "/", "mine.tmx");
    ScreenDriver driver(false);
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << menu()->getNotice();
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getCourseFile(), "mine.tmx");
    const float firstX = ballX();
    // Nothing saved: the match plays on untouched.
    driver.play(2.f);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    const auto matchBefore = gameplay()->getObjects().front();

    save(driver, map, courseWithBallMoved(64));
    driver.play(3 * CourseWatch::pollSeconds);
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << menu()->getNotice();
    EXPECT_NE(gameplay()->getObjects().front(), matchBefore) << "the match was not built again";
    EXPECT_FLOAT_EQ(ballX(), firstX + 64.f);

    // A broken save: refused on the menu's banner in the reader's words.
    save(driver, map, "<map width=\"3\"><layer");
    driver.play(3 * CourseWatch::pollSeconds);
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_NE(menu()->getNotice().find("mine.tmx"), std::string::npos) << menu()->getNotice();
    driver.screenshot("quick-play-refused.png");

    // Play from the menu tries the map again, and is refused again while it is broken.
    driver.click("startButton");
    driver.click("button2");
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_NE(menu()->getNotice().find("mine.tmx"), std::string::npos) << menu()->getNotice();

    // The mended map, saved again, is played from the menu.
    save(driver, map, courseWithBallMoved(128));
    driver.play(3 * CourseWatch::pollSeconds);
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << menu()->getNotice();
    EXPECT_FLOAT_EQ(ballX(), firstX + 128.f);
}

TEST(CourseWatch, TellsAChangeOnceTheFileHasSettledAndOnlyOnce)
{
    const fs::path folder = fs::temp_directory_path() / ("birdivane-watch-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "map.tmx";
    std::ofstream(file) << "one";
    CourseWatch watch(file.string());
    const float poll = CourseWatch::pollSeconds;
    EXPECT_FALSE(watch.advance(poll)) << "nothing changed";

    std::ofstream(file) << "two, longer";
    EXPECT_FALSE(watch.advance(poll / 2)) << "not yet time to look";
    EXPECT_FALSE(watch.advance(poll / 2)) << "seen changing: it may still be written";
    EXPECT_TRUE(watch.advance(poll)) << "the same on two looks";
    EXPECT_FALSE(watch.advance(poll)) << "told once";

    // Removed, then written back: each told once it has stayed so.
    fs::remove(file);
    EXPECT_FALSE(watch.advance(poll));
    EXPECT_TRUE(watch.advance(poll));
    std::ofstream(file) << "three";
    EXPECT_FALSE(watch.advance(poll));
    EXPECT_TRUE(watch.advance(poll));
    fs::remove_all(folder);
}
