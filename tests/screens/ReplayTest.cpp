// Matches recorded as they are played and played back from their record: people's keys,
// computers' hands and a pause all come back at their steps, and every state check of
// the record agrees; nothing the players press during a replay reaches the balls.
#include "ScreenDriver.hpp"
#include "ShownMatch.hpp"
#include "VerifyWithoutDisplay.hpp"

#include "core/GameStateManager.hpp"
#include "game/menu/MenuState.hpp"
#include "game/menu/ReplaysPanel.hpp"
#include "game/words/Language.hpp"
#include "game/words/Words.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/replay/ReplayShelf.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "core/Game.hpp"
#include "gui/Button.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace Birdivane;

namespace
{

// Starts the next match on grassmap.
void startMatch(ScreenDriver& driver)
{
    NextMatch::getInstance().setCourseFile("grassmap.tmx");
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
    driver.frame();
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
}

// Holds a key for some seconds of play, then lets go.
void holdFor(ScreenDriver& driver, sf::Keyboard::Key key, float seconds)
{
    driver.holdKey(key);
    driver.play(seconds);
    driver.releaseKey(key);
    driver.step(1.f / 60.f);
}

// Plays the replay set on NextMatch to its end and gives the first step it went another
// way, or -1; the players' own keys are held meanwhile and must change nothing.
long watch(ScreenDriver& driver)
{
    if (!driver.isCurrent("GameplayState"))
        startMatch(driver);
    EXPECT_TRUE(isWatching());
    driver.play(20.f);
    holdFor(driver, sf::Keyboard::W, 1.f);
    holdFor(driver, sf::Keyboard::A, 0.5f);
    // The rest of the match to its end: what is compared is the match, not its pictures.
    driver.playUndrawn(200.f);
    EXPECT_TRUE(driver.isCurrent("VictoryState"));
    return replayMismatch();
}

} // namespace

TEST(Replay, AMatchOfPeopleAndComputersWithAPauseIsWatchedAgainExactly)
{
    ScreenDriver driver;
    NextMatch::getInstance().setSeats(
        {SeatChoice::Person, SeatChoice::ComputerHard, SeatChoice::Off, SeatChoice::ComputerEasy});
    startMatch(driver);
    EXPECT_FALSE(isWatching());
    // Player 1 (A, D, W) turns, charges and fires twice; P pauses the match for a while.
    driver.play(6.f);
    holdFor(driver, sf::Keyboard::D, 0.4f);
    holdFor(driver, sf::Keyboard::W, 0.8f);
    driver.play(10.f);
    driver.tapKey(sf::Keyboard::P);
    ASSERT_TRUE(gameplay()->getPhases().isPaused());
    driver.play(3.f);
    driver.tapKey(sf::Keyboard::P);
    ASSERT_FALSE(gameplay()->getPhases().isPaused());
    holdFor(driver, sf::Keyboard::A, 0.3f);
    holdFor(driver, sf::Keyboard::W, 1.5f);
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    const std::vector<int> played = gameplay()->getFinalScores();

    const auto record = NextMatch::getInstance().getLastRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->seats.size(), 4u);
    EXPECT_EQ(record->seats[2].kind, MatchRecord::Seat::Kind::Off);
    EXPECT_GE(record->checks.size(), 150u) << "a check each second of play";
    const std::vector<unsigned char> bytes = ReplayFile::encode(*record);
    std::printf("a 150 s match of a person and two computers: %zu bytes, %zu events\n", bytes.size(),
                record->events.size());
    // Kept on the shelf in the data folder the test support chose.
    const ReplayShelf shelf(std::filesystem::path(std::getenv("BIRDIVANE_DATA_DIR")) / "replays");
    ASSERT_FALSE(shelf.latest().empty());
    MatchRecord fromFile;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::load(shelf.latest().front().string(), fromFile, refusal)) << refusal;
    EXPECT_TRUE(fromFile == *record);
    // Played again without a display, it agrees too.
    const VerifyRun verified = verifyWithoutDisplay(fromFile);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_NE(verified.out.find("checks agreed"), std::string::npos) << verified.out;

    // The victory screen's "Watch again" plays it.
    driver.frame();
    ASSERT_TRUE(driver.isOnScreen("watchButton"));
    driver.click("watchButton");
    EXPECT_EQ(watch(driver), -1);
    EXPECT_EQ(gameplay()->getFinalScores(), played);
    EXPECT_EQ(played[0], fromFile.seats[0].finalScore);
    EXPECT_FALSE(AskedMatch::getInstance().isAsked()) << "a replay plays once";

    // A record changed by one held key is caught by the state checks.
    auto changed = std::make_shared<MatchRecord>(fromFile);
    for (MatchRecord::Event& event : changed->events)
        if (event.kind == MatchRecord::Event::Kind::Actions && event.seat == 0 && event.actions != 0)
        {
            event.actions ^= MatchRecord::turnLeft | MatchRecord::turnRight;
            break;
        }
    askToWatch(changed);
    const long changedAt = watch(driver);
    EXPECT_GE(changedAt, 0);
    const VerifyRun refuted = verifyWithoutDisplay(*changed);
    EXPECT_EQ(refuted.status, 1) << refuted.out << refuted.err;
    EXPECT_NE(refuted.out.find("another way than recorded at step " + std::to_string(changedAt)), std::string::npos)
        << "both find the same first step that differs\n"
        << refuted.out;
}

TEST(Replay, AVictoryScreenWithNoMatchBehindItOffersNothingToWatch)
{
    ScreenDriver driver;
    Quarnel::GameStateManager::getInstance().setState("VictoryState");
    driver.frame();
    EXPECT_TRUE(driver.isOnScreen("rematchButton"));
    EXPECT_FALSE(driver.isOnScreen("watchButton"));
}

TEST(Replay, ARecordOfAnotherVersionOrAChangedOrMissingCourseIsRefusedWithAWord)
{
    ScreenDriver driver;
    MatchRecord record;
    record.gameVersion = "0.1.0";
    record.course = "grassmap.tmx";
    record.courseHash = 1; // not the course's
    record.seats.resize(4);
    const struct
    {
        const char* version;
        const char* course;
        const char* fault;
    } cases[] = {{"0.1.0", "grassmap.tmx", "recorded by Birdivane 0.1.0; this is Birdivane 0.9.0"},
                 {"0.9.0", "grassmap.tmx", "has changed since the match was played"},
                 {"0.9.0", "nowhere.tmx", "is not in the course folder"}};
    for (const auto& c : cases)
    {
        record.gameVersion = c.version;
        record.course = c.course;
        askToWatch(std::make_shared<MatchRecord>(record));
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
        EXPECT_NE(gameplay()->getFailure().find(c.fault), std::string::npos) << gameplay()->getFailure();
        driver.frame();
        EXPECT_TRUE(driver.isCurrent("MenuState")) << "the menu tells it";
        const VerifyRun verified = verifyWithoutDisplay(record);
        EXPECT_EQ(verified.status, 1);
        EXPECT_NE(verified.err.find(c.fault), std::string::npos) << "the verifier tells it too\n" << verified.err;
    }
}

// A match of four computers recorded at one commit and kept in the tests: every later
// build must play it back to the same state at every check. A change that alters how a
// recorded match comes out is noticed here; when it is meant, the file is renewed on
// purpose (BIRDIVANE_RENEW_GOLDEN=1 runs this test to write it) and the commit says why.
TEST(Replay, TheKeptRecordingOfFourComputersStillPlaysTheSame)
{
    const std::string golden = std::string(BIRDIVANE_SOURCE_DIR) + "/tests/replay/data/golden-four-computers.replay";
    ScreenDriver driver;
    if (std::getenv("BIRDIVANE_RENEW_GOLDEN"))
    {
        NextMatch::getInstance().setSeats(
            {SeatChoice::ComputerHard, SeatChoice::ComputerNormal, SeatChoice::ComputerEasy, SeatChoice::ComputerHard});
        gameplay()->setComputerSeed(20261216);
        startMatch(driver);
        for (int i = 0; i < 800 && driver.isCurrent("GameplayState"); ++i)
            driver.step(0.25f);
        ASSERT_TRUE(driver.isCurrent("VictoryState"));
        std::string fault;
        ASSERT_TRUE(ReplayFile::save(golden, *NextMatch::getInstance().getLastRecord(), fault)) << fault;
        GTEST_SKIP() << "renewed " << golden;
    }
    MatchRecord record;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::load(golden, record, refusal)) << refusal;
    askToWatch(std::make_shared<MatchRecord>(record));
    EXPECT_EQ(watch(driver), -1) << "the recorded match now goes another way";
    std::vector<int> recorded;
    for (const MatchRecord::Seat& seat : record.seats)
        recorded.push_back(seat.finalScore);
    EXPECT_EQ(gameplay()->getFinalScores(), recorded);
    const VerifyRun verified = verifyWithoutDisplay(record);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_NE(verified.out.find("All 150 checks agreed."), std::string::npos) << verified.out;
    for (const MatchRecord::Seat& seat : record.seats)
        EXPECT_NE(verified.out.find(". " + seat.name + "  " + std::to_string(seat.finalScore) + "\n"), std::string::npos)
            << "the standings give every seat's points\n"
            << verified.out;
}

namespace
{

// The kept recording of four computers, ready to be watched.
MatchRecord goldenRecord()
{
    MatchRecord record;
    std::string refusal;
    EXPECT_TRUE(ReplayFile::load(std::string(BIRDIVANE_SOURCE_DIR) + "/tests/replay/data/golden-four-computers.replay",
                                 record, refusal))
        << refusal;
    return record;
}

} // namespace

// The watcher pauses, changes the speed and jumps back and forward; whatever they do,
// each moment of the match is the one it was when watched straight through, every
// recorded check agrees, and leaving shows the recorded standings.
TEST(Replay, TheWatcherPausesChangesSpeedAndJumpsWithoutChangingTheMatch)
{
    ScreenDriver driver;
    const MatchRecord record = goldenRecord();
    askToWatch(std::make_shared<MatchRecord>(record));
    startMatch(driver);
    ASSERT_TRUE(isWatching());
    constexpr float step = 1.f / 120.f;
    // Watched straight through for 30 s, the state after every step; undrawn, as drawing
    // changes nothing in the match and would take most of the test's time.
    std::vector<std::uint64_t> straight;
    while (replayPlayed() < 3600)
    {
        driver.stepUndrawn(step);
        straight.resize(replayPlayed() + 1);
        straight[replayPlayed()] = gameplay()->getRun().checksum();
    }
    const auto sameAsStraight = [&](const char* what) {
        const std::uint32_t played = replayPlayed();
        ASSERT_LT(played, straight.size()) << what;
        EXPECT_EQ(gameplay()->getRun().checksum(), straight[played]) << what << " at step " << played;
    };

    // Left and right jump 10 s (1200 steps), back to a rebuilt match and forward unseen.
    const std::uint32_t before = replayPlayed();
    driver.tapKey(sf::Keyboard::Left);
    EXPECT_NEAR(static_cast<double>(replayPlayed()), before - 1200.0, 8.0);
    sameAsStraight("after a jump back");
    driver.tapKey(sf::Keyboard::Left);
    driver.tapKey(sf::Keyboard::Right);
    EXPECT_NEAR(static_cast<double>(replayPlayed()), before - 1200.0, 24.0);
    sameAsStraight("after a jump back and one forward");

    // Speeds: each step of the screen plays four, one, or one every other recorded step.
    const struct
    {
        sf::Keyboard::Key key;
        int taps;
        float speed;
        int perTwentySteps;
    } speeds[] = {{sf::Keyboard::Up, 2, 4.f, 80}, {sf::Keyboard::Down, 1, 2.f, 40},
                  {sf::Keyboard::Down, 2, 0.5f, 10}, {sf::Keyboard::Up, 1, 1.f, 20}};
    for (const auto& speed : speeds)
    {
        for (int tap = 0; tap < speed.taps; ++tap)
            driver.tapKey(speed.key);
        EXPECT_EQ(gameplay()->getViewer().getSpeed(), speed.speed);
        const std::uint32_t from = replayPlayed();
        for (int i = 0; i < 20; ++i)
            driver.step(step);
        EXPECT_EQ(replayPlayed() - from, static_cast<std::uint32_t>(speed.perTwentySteps))
            << speed.speed << "x";
        sameAsStraight("after a change of speed");
    }

    // Paused, nothing moves; Space goes on.
    driver.tapKey(sf::Keyboard::Space);
    ASSERT_TRUE(gameplay()->getViewer().isPaused());
    driver.screenshot("replay-paused.png");
    const std::uint32_t paused = replayPlayed();
    const std::uint64_t pausedSum = gameplay()->getRun().checksum();
    driver.play(2.f);
    EXPECT_EQ(replayPlayed(), paused);
    EXPECT_EQ(gameplay()->getRun().checksum(), pausedSum);
    driver.tapKey(sf::Keyboard::Space);
    EXPECT_FALSE(gameplay()->getViewer().isPaused());

    // Forward past the end finishes the match as recorded; every check agreed.
    for (int i = 0; i < 20 && driver.isCurrent("GameplayState"); ++i)
        driver.tapKey(sf::Keyboard::Right);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    EXPECT_EQ(replayMismatch(), -1);
    std::vector<int> recorded;
    for (const MatchRecord::Seat& seat : record.seats)
        recorded.push_back(seat.finalScore);
    EXPECT_EQ(gameplay()->getFinalScores(), recorded);

    // Escape leaves a replay for the recorded standings at once.
    askToWatch(std::make_shared<MatchRecord>(record));
    startMatch(driver);
    driver.play(2.f);
    driver.tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    EXPECT_EQ(gameplay()->getFinalScores(), recorded);
}

// After watching a replay the rematch is the replay's match (its course, seats and
// options) and its button says so; the menu's seats and options stay as they were set.
TEST(Replay, AfterAReplayTheRematchPlaysTheReplaysMatchAndSaysSo)
{
    ScreenDriver driver;
    NextMatch& next = NextMatch::getInstance();
    const SeatChoices menuSeats = {SeatChoice::Person, SeatChoice::Person, SeatChoice::Off, SeatChoice::Off};
    next.setSeats(menuSeats);
    MatchOptions menuOptions;
    menuOptions.lengthSeconds = 60;
    next.setOptions(menuOptions);
    const MatchRecord record = goldenRecord();
    askToWatch(std::make_shared<MatchRecord>(record));
    startMatch(driver);
    driver.play(1.f);
    driver.tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.frame();
    EXPECT_EQ(buttonLabel("rematchButton"), "Play this match");

    driver.click("rematchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_FALSE(isWatching()) << "played here, not watched";
    const auto& plan = gameplay()->getRun().getPlan();
    EXPECT_TRUE(plan.seats == RecordedSeats::choices(record.seats));
    EXPECT_EQ(RecordedOptions::of(plan.options), record.options);
    EXPECT_EQ(std::filesystem::path(plan.course).filename().string(), record.course);
    EXPECT_TRUE(next.getSeats() == menuSeats);
    EXPECT_EQ(next.getOptions().lengthSeconds, 60);
    next.setOptions(MatchOptions());
    next.setSeats(peopleSeats(4));
}

namespace
{

// The shelf's folder in the data folder the test support chose, emptied.
std::filesystem::path emptyShelf();

std::string buttonText(const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    return button ? button->getText().toAnsiString() : std::string();
}

} // namespace

// "Keep" on the victory screen keeps the replay of the match just watched (or played) for
// good when it lies on the shelf of the latest matches; a file from elsewhere has nothing
// to keep there.
TEST(Replay, TheVictoryScreenKeepsTheReplayOnTheShelf)
{
    const std::filesystem::path folder = emptyShelf();
    const ReplayShelf shelf(folder);
    const MatchRecord record = goldenRecord();
    std::filesystem::path onShelf;
    std::string fault;
    ASSERT_TRUE(shelf.put(record, fault, &onShelf)) << fault;
    const std::filesystem::path elsewhere = std::filesystem::path(std::getenv("BIRDIVANE_DATA_DIR")) / "sent.replay";
    ASSERT_TRUE(ReplayFile::save(elsewhere.string(), record, fault)) << fault;

    ScreenDriver driver;
    const struct
    {
        std::filesystem::path file;
        bool keepable;
    } cases[] = {{elsewhere, false}, {onShelf, true}};
    for (const auto& c : cases)
    {
        askToWatch(std::make_shared<MatchRecord>(record), c.file);
        startMatch(driver);
        driver.tapKey(sf::Keyboard::Escape);
        ASSERT_TRUE(driver.isCurrent("VictoryState"));
        driver.frame();
        EXPECT_TRUE(driver.isOnScreen("watchButton"));
        EXPECT_EQ(driver.isOnScreen("keepButton"), c.keepable) << c.file;
    }
    driver.click("keepButton");
    EXPECT_EQ(buttonText("keepButton"), "Kept");
    EXPECT_TRUE(shelf.latest().empty());
    ASSERT_EQ(shelf.kept().size(), 1u);
    EXPECT_EQ(NextMatch::getInstance().getLastRecordFile(), shelf.kept().front());
    driver.click("keepButton");
    EXPECT_EQ(shelf.kept().size(), 1u) << "a second press changes nothing";

    // Watched again from the victory screen it is the kept one, with nothing left to keep.
    driver.click("watchButton");
    ASSERT_TRUE(isWatching());
    driver.tapKey(sf::Keyboard::Escape);
    driver.frame();
    EXPECT_FALSE(driver.isOnScreen("keepButton"));
}

namespace
{

// The shelf's folder in the data folder the test support chose, emptied.
std::filesystem::path emptyShelf()
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("BIRDIVANE_DATA_DIR")) / "replays";
    std::filesystem::remove_all(folder);
    return folder;
}

} // namespace

// The main menu's Replays lists the shelf newest first, six to a page, keeps one for
// good, tells a broken file, and plays a row.
TEST(Replay, TheReplaysPanelListsPagesKeepsAndPlays)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::filesystem::path folder = emptyShelf();
    MatchRecord golden;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::load(std::string(BIRDIVANE_SOURCE_DIR) + "/tests/replay/data/golden-four-computers.replay",
                                 golden, refusal))
        << refusal;
    const ReplayShelf shelf(folder);
    std::string fault;
    for (int match = 0; match < 7; ++match)
    {
        MatchRecord record = golden;
        record.playedAt = 1797400000 + match * 3600;
        ASSERT_TRUE(shelf.put(record, fault)) << fault;
    }
    std::ofstream(folder / "20300101-000000-broken.replay") << "not a replay";

    ScreenDriver driver;
    menu()->getCourses().waitForAll();
    driver.frame();
    driver.click("replaysButton");
    ASSERT_TRUE(driver.isOnScreen("replayRow0"));
    std::vector<std::string> rows = menu()->getReplays().shownRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "20300101-000000-broken.replay: cannot be played");
    EXPECT_EQ(rows[1], "Dec 16 11:46  \u00b7  Birdie Meadow  \u00b7  CPU 1: " + std::to_string(golden.seats[0].finalScore) +
                           ",  CPU 2: " + std::to_string(golden.seats[1].finalScore) + ",  CPU 3: " +
                           std::to_string(golden.seats[2].finalScore) + ",  CPU 4: " +
                           std::to_string(golden.seats[3].finalScore))
        << "the course by its shown name, each player's points beside its name";
    EXPECT_FALSE(driver.isOnScreen("keepRow0")) << "a broken file cannot be kept";
    EXPECT_FALSE(driver.isOnScreen("laterButton"));

    // A broken file says why when pressed.
    driver.click("replayRow0");
    EXPECT_TRUE(driver.isCurrent("MenuState"));

    // The oldest two are on the next page; keeping one marks it and moves it for good.
    driver.click("earlierButton");
    rows = menu()->getReplays().shownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind("Dec 16 05:46", 0), 0u) << rows[1];
    driver.click("keepRow1");
    EXPECT_EQ(menu()->getReplays().shownRows()[1].rfind("Kept  \u00b7  Dec 16 05:46", 0), 0u);
    const auto focused = Quarnel::Game::getInstance().gui.getFocusedWidget();
    EXPECT_EQ(focused ? focused->getName() : std::string(), "replayRow1") << "the focus stays on the kept row";
    EXPECT_FALSE(driver.isOnScreen("keepRow1"));
    EXPECT_EQ(shelf.kept().size(), 1u);
    EXPECT_EQ(shelf.latest().size(), 7u) << "six matches and the broken file are left";

    // A row plays its match.
    driver.click("replayRow1");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_TRUE(isWatching());
}

// A replay is handed from player to player: whatever its course field says (a folder, a
// path out of the course folders, a device, another process's input, a name cut by a NUL)
// its row in the Replays panel says why it cannot be played, and the game goes on. The
// reader refuses such a field, so the same rows never reach the verifier or a match.
TEST(Replay, HostileCoursesInTheReplaysPanelAreToldAndTheGameGoesOn)
{
    const std::filesystem::path folder = emptyShelf();
    std::filesystem::create_directories(folder);
    const std::vector<std::string> courses = {"",
                                              "courses",
                                              "courses/",
                                              "../../../../../../../../../../../../dev/zero",
                                              "/proc/self/fd/0",
                                              std::string("grassmap.tmx\0../../x", 20),
                                              "nowhere.tmx"};
    MatchRecord record;
    record.gameVersion = "0.9.0";
    record.courseHash = 1;
    record.seats.resize(4);
    std::string fault;
    for (std::size_t i = 0; i < courses.size(); ++i)
    {
        record.course = courses[i];
        record.playedAt = 1797400000 + static_cast<std::int64_t>(i) * 60;
        ASSERT_TRUE(ReplayFile::save((folder / ReplayShelf::fileName(record)).string(), record, fault)) << fault;
    }
    // A pipe with a replay's name is no file of the shelf: never listed, never waited on.
    ASSERT_EQ(::mkfifo((folder / "20300101-000000-pipe.replay").c_str(), 0600), 0);

    ScreenDriver driver;
    driver.click("replaysButton");
    std::size_t told = 0;
    for (int page = 0; page < 2; ++page)
    {
        const std::size_t rows = menu()->getReplays().shownRows().size();
        for (std::size_t row = 0; row < rows; ++row)
        {
            const std::string shown = menu()->getReplays().shownRows()[row];
            EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
            driver.click("replayRow" + std::to_string(row));
            driver.frame();
            ASSERT_TRUE(driver.isCurrent("MenuState")) << shown;
            const std::string notice = menu()->getNotice();
            EXPECT_TRUE(notice.find("is no course file's name") != std::string::npos ||
                        notice.find("nowhere.tmx is not in the course folder") != std::string::npos)
                << shown << ": " << notice;
            ++told;
            if (!driver.isOnScreen("replayRow0"))
                driver.click("replaysButton");
        }
        if (!driver.isOnScreen("earlierButton"))
            break;
        driver.click("earlierButton");
    }
    EXPECT_EQ(told, courses.size()) << "every file is one row, the pipe none";
}

// A map maker's quick-played map is recorded by its name and found again beside its
// replay or where the quick play lies; the replay plays back and verifies.
TEST(Replay, AMatchOnAQuickPlayedMapPlaysBackAndVerifies)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "birdivane-quick-play-replay";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path map = folder / "island.tmx";
    std::filesystem::copy_file(std::string(BIRDIVANE_SOURCE_DIR) + "/assets/grassmap.tmx", map);
    // The map's tile sets and pictures, where it names them.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BIRDIVANE_SOURCE_DIR) + "/assets"))
        if (entry.is_directory())
            std::filesystem::create_directory_symlink(entry.path(), folder / entry.path().filename());

    ScreenDriver driver;
    NextMatch& next = NextMatch::getInstance();
    next.setSeats({SeatChoice::ComputerHard, SeatChoice::ComputerEasy, SeatChoice::Off, SeatChoice::Off});
    MatchOptions shortest = next.getOptions();
    shortest.lengthSeconds = MatchOptions::lengthChoices().front();
    next.setOptions(shortest);
    next.setQuickPlay(folder.string() + "/", "island.tmx");
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
    driver.frame();
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << gameplay()->getFailure();
    driver.playUndrawn(200.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    const MatchRecord record = *next.getLastRecord();
    EXPECT_EQ(record.course, "island.tmx");
    EXPECT_EQ(record.courseOrigin, MatchRecord::CourseOrigin::QuickPlay);

    // Taken for watching while the quick play lasts, from wherever the replay file lies
    // (the verifier below plays it to its end).
    askToWatch(std::make_shared<MatchRecord>(record), "/nowhere/island.replay");
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
    driver.frame();
    ASSERT_TRUE(driver.isCurrent("GameplayState")) << gameplay()->getFailure();
    EXPECT_TRUE(isWatching());
    next.endQuickPlay();

    // Verified with the map beside the replay: the verifier writes the replay to a folder
    // of its own, so the map goes there through a file beside this one.
    std::string fault;
    const std::filesystem::path replay = folder / "island.replay";
    ASSERT_TRUE(ReplayFile::save(replay.string(), record, fault)) << fault;
    const std::string command = "env -u DISPLAY '" + std::string(BIRDIVANE_BUILD_DIR) + "/birdivane' --verify-replay '" +
                                replay.string() + "' > '" + (folder / "out").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << std::ifstream(folder / "out").rdbuf();
    // Without the map beside it, it is missing; a changed map has changed.
    std::filesystem::remove(map);
    EXPECT_NE(verifyWithoutDisplay(record).err.find("island.tmx is not in the course folder"), std::string::npos);
    next.setOptions(MatchOptions());
    std::filesystem::remove_all(folder);
}

// A row's parts stand apart: a kept mark, the date, the course (its file's name when its
// shown name is not known), then each seat that played with its points; empty seats are left out.
TEST(ReplayRow, SetsThePartsApartAndNamesTheCourse)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Language::choose(LanguageChoice::English);
    MatchRecord record;
    record.course = "courses/seaside.tmx";
    record.playedAt = 1797400000;
    MatchRecord::Seat person;
    person.name = "Player 1";
    person.finalScore = 0;
    MatchRecord::Seat off;
    off.kind = MatchRecord::Seat::Kind::Off;
    off.name = "Player 2";
    MatchRecord::Seat computer;
    computer.kind = MatchRecord::Seat::Kind::Computer;
    computer.name = "CPU 3";
    computer.finalScore = 47;
    record.seats = {person, off, computer};
    const struct
    {
        bool kept;
        std::string course;
        std::string row;
    } cases[] = {
        {false, "Gull Point Links", "Dec 16 05:46  \u00b7  Gull Point Links  \u00b7  Player 1: 0,  CPU 3: 47"},
        {true, "", "Kept  \u00b7  Dec 16 05:46  \u00b7  seaside  \u00b7  Player 1: 0,  CPU 3: 47"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaysPanel::rowText(record, c.kept, c.course), c.row);
}

// The mark of a kept replay and the button that keeps one are different words in every language.
TEST(ReplayRow, TheKeptMarkIsNotTheKeepButtonsWord)
{
    for (const LanguageChoice language : {LanguageChoice::English, LanguageChoice::German, LanguageChoice::Spanish})
    {
        Language::choose(language);
        EXPECT_STRNE(tr("Kept"), tr("Keep"));
    }
    Language::choose(LanguageChoice::English);
}
