// Real game processes playing one online match on this machine's loopback (two of them
// over IPv6 where the machine has it): started from the command line (--host, --join,
// --autostart), each with its own settings and data
// folders, they play a match of computers to the victory screen and keep equal replays,
// also through a bad network, and the host's computers take over a joiner killed midway.
#include "PrivateDisplay.hpp"
#include "RealGame.hpp"
#include "VerifyWithoutDisplay.hpp"

#include "game/replay/ReplayFile.hpp"
#include "tools/netrelay/BadNetworkRelay.hpp"

#include <SFML/System/Vector2.hpp>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Birdivane::MatchRecord;

namespace
{

// The loopback's address at a port (0: any).
sockaddr_in loopbackAt(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// A free UDP port of the loopback, as the system gives one.
// Whether this machine has an IPv6 loopback a game can listen on.
bool hasIpv6Loopback()
{
    const int probe = ::socket(AF_INET6, SOCK_DGRAM, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (probe >= 0)
        ::close(probe);
    return bound;
}

int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = loopbackAt(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (probe >= 0)
        ::close(probe);
    return port;
}

// Waits until something listens on the loopback's UDP port (the port can no longer be
// bound), at most `seconds`: a joiner started before its host listens finds nobody and
// gives up, and a game in the sanitizer build takes a while to start.
bool waitUntilListening(int port, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in address = loopbackAt(port);
        const bool taken = probe >= 0 && ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0;
        if (probe >= 0)
            ::close(probe);
        if (taken)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How many times faster than the clock the games play: a match's length is not what these
// tests test, and its steps are the same at any speed. Silence is still counted by the
// clock: a machine quiet for 3 s is gone at any speed.
constexpr int timeScale = 3;

// One machine of the match: a game process with settings and data folders of its own,
// playing `scale` times faster than the clock. `prepare` is given the data folder before
// the game starts, and "{data}" in an argument stands for it.
class Machine
{
public:
    Machine(const std::string& name, const std::string& settings, std::vector<std::string> arguments,
            int scale = timeScale, const std::function<void(const fs::path&)>& prepare = nullptr)
    {
        std::string pattern = (fs::temp_directory_path() / ("birdivane-online-" + name + "-XXXXXX")).string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        if (prepare)
            prepare(folder / "data");
        for (std::string& argument : arguments)
            if (const std::size_t at = argument.find("{data}"); at != std::string::npos)
                argument.replace(at, 6, (folder / "data").string());
        fs::create_directories(folder / "settings");
        std::ofstream(folder / "settings" / "settings.txt") << settings;
        // The child takes the environment as it is at the start.
        ::setenv("BIRDIVANE_SETTINGS_DIR", (folder / "settings").c_str(), 1);
        ::setenv("BIRDIVANE_DATA_DIR", (folder / "data").c_str(), 1);
        if (scale > 1)
            ::setenv("BIRDIVANE_TEST_TIME_SCALE", std::to_string(scale).c_str(), 1);
        else
            ::unsetenv("BIRDIVANE_TEST_TIME_SCALE");
        game = std::make_unique<RealGame>(std::string(BIRDIVANE_BUILD_DIR) + "/birdivane",
                                          std::string(BIRDIVANE_SOURCE_DIR) + "/tests", (folder / "err").string(),
                                          arguments);
    }

    ~Machine()
    {
        game.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The replays on this machine's shelf of latest matches.
    std::vector<fs::path> replays() const
    {
        std::vector<fs::path> found;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder / "data" / "replays", ignored))
            if (entry.path().extension() == ".replay")
                found.push_back(entry.path());
        // Named by their start times: the oldest first.
        std::sort(found.begin(), found.end());
        return found;
    }

    // What the game wrote on its error stream.
    std::string errors() const { return readFile(folder / "err"); }

    // The folder of its replays and its own courses.
    fs::path dataFolder() const { return folder / "data"; }

    // Ends the process at once, as a crash or a pulled plug would.
    void kill() { game.reset(); }

    // Whether the process still runs.
    bool isRunning() const { return game && game->isRunning(); }

    // Waits until the game's window is up, its first screen built (it joins or hosts as
    // that screen opens).
    bool waitForWindow() { return game && game->waitForWindow(); }

private:
    fs::path folder;
    std::unique_ptr<RealGame> game;
};

// Waits until every machine has `count` replays on its shelf (each kept its matches at
// the victory screen), at most `seconds`; false when one has fewer by then.
bool waitForReplays(const std::vector<const Machine*>& machines, int seconds, std::size_t count = 1)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        bool all = true;
        for (const Machine* machine : machines)
            all = all && machine->replays().size() >= count;
        if (all)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

// A small screen: four windows of software drawing share two cores, some in the
// sanitizer build.
const sf::Vector2u screen(640, 360);

// A settings file: a one-minute match on the meadow with these seats.
std::string settingsWith(const std::string& seats)
{
    return "fullscreen = false\nmatch.length = 60\ncourse = grassmap.tmx\n" + seats;
}

const std::string hostSeats = "seat1 = computer-hard\nseat2 = off\nseat3 = off\nseat4 = off\n";
const std::string joinerSeats = "seat1 = off\nseat2 = computer-normal\nseat3 = off\nseat4 = computer-easy\n";

// The record on a machine's shelf, read back.
MatchRecord recordOf(const Machine& machine)
{
    MatchRecord record;
    std::string refusal;
    const std::vector<fs::path> replays = machine.replays();
    if (replays.size() != 1)
    {
        ADD_FAILURE() << replays.size() << " replays on the shelf, not one";
        return record;
    }
    EXPECT_TRUE(Birdivane::ReplayFile::load(replays.front().string(), record, refusal)) << refusal;
    return record;
}

// Two machines played their `count`th match of computers to its end: the same record on
// both, a record that plays again without a display.
void expectEqualMatches(const Machine& host, const Machine& joiner, std::size_t count = 1)
{
    const std::vector<fs::path> hostReplays = host.replays();
    const std::vector<fs::path> joinerReplays = joiner.replays();
    ASSERT_EQ(hostReplays.size(), count);
    ASSERT_EQ(joinerReplays.size(), count);
    EXPECT_EQ(readFile(hostReplays.back()), readFile(joinerReplays.back()))
        << "the replays of one match are equal, byte for byte";
    MatchRecord record;
    std::string refusal;
    ASSERT_TRUE(Birdivane::ReplayFile::load(hostReplays.back().string(), record, refusal)) << refusal;
    ASSERT_EQ(record.seats.size(), 4u);
    EXPECT_EQ(record.seats[0].kind, MatchRecord::Seat::Kind::Computer);
    EXPECT_EQ(record.seats[1].kind, MatchRecord::Seat::Kind::Computer);
    EXPECT_EQ(record.seats[2].kind, MatchRecord::Seat::Kind::Off);
    EXPECT_EQ(record.seats[3].kind, MatchRecord::Seat::Kind::Computer);
    const VerifyRun verified = verifyWithoutDisplay(record);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

} // namespace

TEST(OnlineGames, TwoMachinesPlayAMatchOfComputersToTheEndAndARematchAndKeepEqualReplays)
{
    if (!RealGame::canDrive())
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(PrivateDisplay::start(screen.x, screen.y).isUp());
    const int port = freePort();
    ASSERT_GT(port, 0);
    const Machine host("host", settingsWith(hostSeats), {"--host", std::to_string(port), "--autostart", "2"});
    ASSERT_TRUE(waitUntilListening(port, 120)) << host.errors();
    // The joiner finds the host by its IPv6 loopback where the machine has one.
    const std::string at = hasIpv6Loopback() ? "[::1]:" : "127.0.0.1:";
    const Machine joiner("joiner", settingsWith(joinerSeats), {"--join", at + std::to_string(port)});
    ASSERT_TRUE(waitForReplays({&host, &joiner}, 400)) << "host:\n" << host.errors() << "\njoiner:\n" << joiner.errors();
    expectEqualMatches(host, joiner);

    // Enter on the victory screens (both hear the keyboard): the host's Rematch starts
    // the next match for both, the joiner's waits for it. Each press is let go well
    // before a held key would repeat, at the games' speed.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    RealGame::run("xdotool keydown Return sleep 0.1 keyup Return sleep 2 keydown Return sleep 0.1 keyup Return");
    ASSERT_TRUE(waitForReplays({&host, &joiner}, 400, 2)) << "host:\n" << host.errors() << "\njoiner:\n" << joiner.errors();
    expectEqualMatches(host, joiner, 2);
}

TEST(OnlineGames, FourMachinesOfASeatEachPlayAMatchToTheEndAlike)
{
    ASSERT_TRUE(PrivateDisplay::start(screen.x, screen.y).isUp());
    const int port = freePort();
    ASSERT_GT(port, 0);
    const std::string strengths[] = {"computer-hard", "computer-normal", "computer-easy", "computer-normal"};
    std::vector<std::unique_ptr<Machine>> machines;
    for (std::size_t seat = 0; seat < 4; ++seat)
    {
        std::string seats;
        for (std::size_t each = 0; each < 4; ++each)
            seats += "seat" + std::to_string(each + 1) + " = " + (each == seat ? strengths[seat] : "off") + "\n";
        const std::vector<std::string> arguments =
            seat == 0 ? std::vector<std::string>{"--host", std::to_string(port), "--autostart", "4"}
                      : std::vector<std::string>{"--join", "127.0.0.1:" + std::to_string(port)};
        machines.push_back(std::make_unique<Machine>("machine" + std::to_string(seat + 1), settingsWith(seats), arguments));
        if (seat == 0)
        {
            ASSERT_TRUE(waitUntilListening(port, 120)) << machines[0]->errors();
        }
    }
    std::vector<const Machine*> all;
    for (const auto& machine : machines)
        all.push_back(machine.get());
    ASSERT_TRUE(waitForReplays(all, 700)) << machines[0]->errors();
    const std::string hostReplay = readFile(machines[0]->replays().back());
    for (std::size_t seat = 1; seat < machines.size(); ++seat)
        EXPECT_EQ(readFile(machines[seat]->replays().back()), hostReplay) << "machine " << seat + 1;
    MatchRecord record;
    std::string refusal;
    ASSERT_TRUE(Birdivane::ReplayFile::load(machines[0]->replays().back().string(), record, refusal)) << refusal;
    for (const MatchRecord::Seat& seat : record.seats)
        EXPECT_EQ(seat.kind, MatchRecord::Seat::Kind::Computer);
    const VerifyRun verified = verifyWithoutDisplay(record);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

TEST(OnlineGames, ThroughABadNetworkTheMatchStillEndsAlikeOnBothMachines)
{
    ASSERT_TRUE(PrivateDisplay::start(screen.x, screen.y).isUp());
    const int port = freePort();
    ASSERT_GT(port, 0);
    // 40 to 150 ms each way (a base of 40 ms and up to 110 ms of jitter), 5 % lost, 1 %
    // duplicated and 1 % reordered, from a fixed seed.
    Birdivane::BadNetworkRelay::Settings bad;
    bad.target = static_cast<std::uint16_t>(port);
    bad.delayMs = 40;
    bad.jitterMs = 110;
    bad.loss = 0.05;
    bad.duplicate = 0.01;
    bad.reorder = 0.01;
    bad.seed = 7;
    Birdivane::BadNetworkRelay relay(bad);
    std::string fault;
    ASSERT_TRUE(relay.start(0, fault)) << fault;
    const int relayPort = relay.port();
    const Machine host("host", settingsWith(hostSeats), {"--host", std::to_string(port), "--autostart", "2"});
    ASSERT_TRUE(waitUntilListening(port, 120)) << host.errors();
    const Machine joiner("joiner", settingsWith(joinerSeats), {"--join", "127.0.0.1:" + std::to_string(relayPort)});
    ASSERT_TRUE(waitForReplays({&host, &joiner}, 600)) << "host:\n" << host.errors() << "\njoiner:\n" << joiner.errors();
    expectEqualMatches(host, joiner);
    relay.stop();
    EXPECT_GT(relay.counts().lost, 0u) << "the network was bad indeed";
    EXPECT_GT(relay.counts().duplicated, 0u);
}

TEST(OnlineGames, AJoinerKilledMidMatchLeavesItsSeatsToTheHostsComputersAndTheHostFinishes)
{
    ASSERT_TRUE(PrivateDisplay::start(screen.x, screen.y).isUp());
    const int port = freePort();
    ASSERT_GT(port, 0);
    const Machine host("host", settingsWith(hostSeats), {"--host", std::to_string(port), "--autostart", "2"});
    ASSERT_TRUE(waitUntilListening(port, 120)) << host.errors();
    Machine joiner("joiner", settingsWith(joinerSeats), {"--join", "127.0.0.1:" + std::to_string(port)});
    // Well into the match, the joiner is gone: from its first screen, the card and the
    // countdown take a second or two at the games' speed, and the match a third of a minute.
    ASSERT_TRUE(joiner.waitForWindow()) << joiner.errors();
    std::this_thread::sleep_for(std::chrono::seconds(8));
    joiner.kill();
    ASSERT_TRUE(waitForReplays({&host}, 600)) << host.errors();
    const MatchRecord record = recordOf(host);
    EXPECT_GE(record.steps, 60u * 120u) << "the match ran to its end";
    // The joiner's seats went on playing: their controls still moved in the match's last
    // twenty seconds, long after it left.
    for (const std::uint8_t seat : {1, 3})
    {
        std::uint32_t lastMove = 0;
        for (const MatchRecord::Event& event : record.events)
            if (event.kind == MatchRecord::Event::Kind::Actions && event.seat == seat && event.actions != 0)
                lastMove = event.step;
        EXPECT_GT(lastMove + 20u * 120u, record.steps) << "seat " << seat + 1 << " stood still";
    }
    const VerifyRun verified = verifyWithoutDisplay(record);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

TEST(OnlineGames, TheHostLeavingEndsTheMatchForTheJoinerWithANotice)
{
    ASSERT_TRUE(PrivateDisplay::start(screen.x, screen.y).isUp());
    const int port = freePort();
    ASSERT_GT(port, 0);
    // At the clock's speed: the host must go mid-match, and a start slowed by a busy machine
    // must not let the match end first.
    Machine host("host", settingsWith(hostSeats), {"--host", std::to_string(port), "--autostart", "2"}, 1);
    ASSERT_TRUE(waitUntilListening(port, 120)) << host.errors();
    const Machine joiner("joiner", settingsWith(joinerSeats), {"--join", "127.0.0.1:" + std::to_string(port)}, 1);
    std::this_thread::sleep_for(std::chrono::seconds(25));
    host.kill();
    // Silent for 3 s, the host is gone: the joiner says so and goes on running (to its menu).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (joiner.errors().find("The online match ended") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_NE(joiner.errors().find("The online match ended"), std::string::npos) << joiner.errors();
    EXPECT_TRUE(joiner.isRunning()) << joiner.errors();
    EXPECT_TRUE(joiner.replays().empty()) << "a match cut short is no finished match";
}

namespace
{

// A course only this machine has, in its own course folder with its pictures beside it:
// the seaside course under another name, naming its tiles from its own folder.
void makeOwnCourse(const fs::path& data)
{
    const fs::path courses = data / "courses";
    fs::create_directories(courses);
    std::string map = readFile(std::string(BIRDIVANE_SOURCE_DIR) + "/assets/courses/seaside.tmx");
    for (std::size_t at = map.find("../tiles/"); at != std::string::npos; at = map.find("../tiles/", at))
        map.erase(at, 3);
    const std::string name = "Gull Point Links";
    map.replace(map.find(name), name.size(), "Only Here Cove");
    std::ofstream(courses / "cove.tmx", std::ios::binary) << map;
    for (const char* pictures : {"tiles", "sprites"})
        fs::copy(std::string(BIRDIVANE_SOURCE_DIR) + "/assets/" + pictures, courses / pictures,
                 fs::copy_options::recursive);
}

} // namespace

TEST(OnlineGames, AJoinerReceivesTheHostsOwnCourseAndBothKeepReplaysThatVerify)
{
    ASSERT_TRUE(PrivateDisplay::start(screen.x, screen.y).isUp());
    const int port = freePort();
    ASSERT_GT(port, 0);
    const Machine host("host", settingsWith(hostSeats),
                       {"--host", std::to_string(port), "--autostart", "2", "--course", "{data}/courses/cove.tmx"},
                       timeScale, makeOwnCourse);
    ASSERT_TRUE(waitUntilListening(port, 120)) << host.errors();
    const Machine joiner("joiner", settingsWith(joinerSeats), {"--join", "127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(waitForReplays({&host, &joiner}, 400)) << "host:\n" << host.errors() << "\njoiner:\n" << joiner.errors();
    const std::vector<fs::path> hostReplays = host.replays();
    const std::vector<fs::path> joinerReplays = joiner.replays();
    ASSERT_EQ(hostReplays.size(), 1u);
    ASSERT_EQ(joinerReplays.size(), 1u);
    EXPECT_EQ(readFile(hostReplays.back()), readFile(joinerReplays.back()));
    const MatchRecord record = recordOf(host);
    EXPECT_EQ(record.course, "cove.tmx");
    // The joiner kept the course in a folder of its own, named by the map's hash.
    std::size_t kept = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(joiner.dataFolder() / "courses" / "received", ignored))
        kept += fs::is_regular_file(entry.path() / "cove.tmx") ? 1 : 0;
    EXPECT_EQ(kept, 1u);
    // Each machine's replay plays again from its own folders.
    for (const Machine* machine : {&host, &joiner})
    {
        const VerifyRun verified = verifyWithoutDisplay(record, machine->dataFolder().string());
        EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    }
    // Elsewhere, without the course, the replay is refused with its name.
    const VerifyRun elsewhere = verifyWithoutDisplay(record, (joiner.dataFolder().parent_path() / "elsewhere").string());
    EXPECT_NE(elsewhere.status, 0);
    EXPECT_NE(elsewhere.err.find("cove.tmx"), std::string::npos) << elsewhere.err;
}
