// Two machines play one online match on the loopback, each through its own OnlineDriver
// and undrawn MatchRun, with no screen at all. A match's pieces are the program's own
// (its objects and shapes), so each machine is a process of its own: the joiner is a
// child of the test. Both must play the match out with no check disagreeing, and keep
// the same record step for step. Bounded: one minute of play, two minutes of time.
#include "LocalMatch.hpp"

#include "engine/InputManager.hpp"
#include "game/drivers/MatchRun.hpp"
#include "game/drivers/OnlineDriver.hpp"
#include "game/match/Player.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/setup/NextMatch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>

using namespace Birdivane;

namespace
{

using Clock = std::chrono::steady_clock;
using Phase = OnlineSession::Phase;

const std::string loopback = "127.0.0.1";
const std::string course = "grassmap.tmx";
constexpr auto timeBound = std::chrono::seconds(120);

std::uint64_t courseHash()
{
    std::uint64_t hash = 0;
    ContentHash::ofFile(NextMatch::assetFolder + course, hash);
    return hash;
}

// A machine that brings one computer (or a person), on this seat.
SessionSettings settingsOf(const std::string& name, std::size_t seat, std::uint8_t strength, bool person = false)
{
    SessionSettings settings;
    settings.version = BIRDIVANE_VERSION;
    settings.name = name;
    for (MatchRecord::Seat& each : settings.seats)
        each.kind = MatchRecord::Seat::Kind::Off;
    settings.seats[seat].kind = person ? MatchRecord::Seat::Kind::Person : MatchRecord::Seat::Kind::Computer;
    settings.seats[seat].strength = person ? 0 : strength;
    settings.seats[seat].name = name;
    const std::uint64_t hash = courseHash();
    settings.hasCourse = [hash](const std::string& name, std::uint64_t given) { return name == course && given == hash; };
    return settings;
}

// Polls until done says so, at most until the bound; false on the bound.
bool pollUntil(OnlineSession& session, const std::function<bool()>& done, Clock::time_point bound)
{
    while (!done())
    {
        if (Clock::now() > bound)
            return false;
        session.poll(1);
    }
    return true;
}

// Plays the session's match through an OnlineDriver to its end; the record it kept, or
// none when it did not play out.
std::shared_ptr<const MatchRecord> playOnline(const std::shared_ptr<OnlineSession>& session, Clock::time_point bound)
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    input.setKeyPoll([](int) { return false; });
    Quarnel::setDefaultBindings();
    NextMatch::getInstance().setCourseFile(course);
    MatchRun run(FieldDrawing::Undrawn);
    MatchRun::Hands hands;
    hands.stepLength = LocalMatch::stepLength();
    run.setHands(hands);
    OnlineDriver driver(session);
    if (!driver.build(run).empty())
        return nullptr;
    std::optional<MatchDriver::Ending> ending;
    while (!ending && Clock::now() < bound)
    {
        ending = driver.frame(LocalMatch::stepLength(), {});
        input.update();
    }
    run.clear();
    if (!ending || ending->kind != MatchDriver::Ending::Kind::PlayedOut)
        return nullptr;
    return NextMatch::getInstance().getLastRecord();
}

// The joiner's whole life, in the child: joins the port read from `in`, plays, and writes
// its record to `out`. The exit status says how far it got.
int joinAndPlay(int in, int out)
{
    const Clock::time_point bound = Clock::now() + timeBound;
    std::uint16_t port = 0;
    if (read(in, &port, sizeof port) != sizeof port)
        return 2;
    auto session = std::make_shared<OnlineSession>();
    std::string fault;
    if (!session->join(loopback, port, settingsOf("Bo", 1, 1), fault))
        return 3;
    if (!pollUntil(*session, [&] { return session->getPhase() == Phase::Playing; }, bound))
        return 4;
    const std::shared_ptr<const MatchRecord> record = playOnline(session, bound);
    if (!record)
        return 5;
    const std::vector<unsigned char> bytes = ReplayFile::encode(*record);
    const std::uint64_t size = bytes.size();
    if (write(out, &size, sizeof size) != sizeof size ||
        write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return 6;
    session->leave();
    return 0;
}

// The host's side up to the match: hosts Ann's computer on seat 1 on the loopback, tells
// the joiner its port through the pipe, waits for the joiner's seat 2 and starts a match
// of 60 seconds with the seed on both machines.
void hostAndStart(OnlineSession& host, int toJoiner, std::uint64_t seed, Clock::time_point bound)
{
    std::string fault;
    ASSERT_TRUE(host.host(loopback, 0, settingsOf("Ann", 0, 2), fault)) << fault;
    host.setCourse(course, courseHash());
    const std::uint16_t port = host.getNet().port();
    ASSERT_EQ(write(toJoiner, &port, sizeof port), static_cast<ssize_t>(sizeof port));
    ASSERT_TRUE(pollUntil(host, [&] { return host.getLobby().owners[1] != NetMessage::noOwner; }, bound))
        << "the joiner took seat 2";
    MatchRecord header;
    header.gameVersion = BIRDIVANE_VERSION;
    header.course = course;
    header.courseHash = courseHash();
    header.seed = seed;
    header.options = {{"length", "60"}};
    ASSERT_TRUE(host.start(header));
    ASSERT_TRUE(pollUntil(host, [&] { return host.getPhase() == Phase::Playing; }, bound));
}

} // namespace

TEST(OnlineDriverTest, TwoMachinesOnTheLoopbackAgreeStepForStepWithoutAScreen)
{
    int toJoiner[2];
    int fromJoiner[2];
    ASSERT_EQ(pipe(toJoiner), 0);
    ASSERT_EQ(pipe(fromJoiner), 0);
    const pid_t joiner = fork();
    ASSERT_GE(joiner, 0);
    if (joiner == 0)
    {
        close(toJoiner[1]);
        close(fromJoiner[0]);
        _exit(joinAndPlay(toJoiner[0], fromJoiner[1]));
    }
    close(toJoiner[0]);
    close(fromJoiner[1]);
    const Clock::time_point bound = Clock::now() + timeBound;

    auto host = std::make_shared<OnlineSession>();
    hostAndStart(*host, toJoiner[1], 4242, bound);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::string fault;
    const std::shared_ptr<const MatchRecord> mine = playOnline(host, bound);
    EXPECT_TRUE(mine) << "the host played the match out";

    // The joiner's record, read while the host still answers it, until the joiner ends.
    std::vector<unsigned char> told;
    int status = -1;
    bool ended = false;
    while (!ended)
    {
        pollfd pipeEnd{fromJoiner[0], POLLIN, 0};
        if (::poll(&pipeEnd, 1, 10) > 0)
        {
            unsigned char chunk[4096];
            const ssize_t got = ::read(fromJoiner[0], chunk, sizeof chunk);
            if (got > 0)
                told.insert(told.end(), chunk, chunk + got);
        }
        host->poll(0);
        ended = waitpid(joiner, &status, WNOHANG) == joiner;
        if (!ended && Clock::now() > bound + std::chrono::seconds(5))
        {
            kill(joiner, SIGKILL);
            waitpid(joiner, &status, 0);
            ended = true;
        }
    }
    // Whatever the joiner wrote before it ended is still in the pipe.
    unsigned char chunk[4096];
    for (ssize_t got = ::read(fromJoiner[0], chunk, sizeof chunk); got > 0;
         got = ::read(fromJoiner[0], chunk, sizeof chunk))
        told.insert(told.end(), chunk, chunk + got);
    close(toJoiner[1]);
    close(fromJoiner[0]);
    host->leave();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the joiner's status " << status;
    std::uint64_t size = 0;
    ASSERT_GE(told.size(), sizeof size);
    std::memcpy(&size, told.data(), sizeof size);
    ASSERT_EQ(told.size(), sizeof size + size);
    MatchRecord theirs;
    ASSERT_TRUE(ReplayFile::decode(told.data() + sizeof size, size, "joiner", theirs, fault)) << fault;
    ASSERT_TRUE(mine);
    EXPECT_GE(mine->checks.size(), 60u) << "a check each second of play";
    EXPECT_FALSE(mine->events.empty()) << "the computers played";
    EXPECT_EQ(theirs.checks, mine->checks);
    EXPECT_EQ(theirs.events, mine->events);
    EXPECT_EQ(theirs.steps, mine->steps);
    for (std::size_t seat = 0; seat < 2; ++seat)
        EXPECT_EQ(theirs.seats[seat].finalScore, mine->seats[seat].finalScore) << "seat " << seat + 1;
}

namespace
{

// The joiner that drops, in the child: joins with a person on seat 2, plays two seconds
// of the match and vanishes without a word, as a machine whose network went away.
int joinAndVanish(int in)
{
    const Clock::time_point bound = Clock::now() + timeBound;
    std::uint16_t port = 0;
    if (read(in, &port, sizeof port) != sizeof port)
        return 2;
    auto session = std::make_shared<OnlineSession>();
    std::string fault;
    if (!session->join(loopback, port, settingsOf("Bo", 1, 0, true), fault))
        return 3;
    if (!pollUntil(*session, [&] { return session->getPhase() == Phase::Playing; }, bound))
        return 4;
    Quarnel::InputManager::getInstance().setKeyPoll([](int) { return false; });
    NextMatch::getInstance().setCourseFile(course);
    MatchRun run(FieldDrawing::Undrawn);
    OnlineDriver driver(session);
    if (!driver.build(run).empty())
        return 5;
    while (session->getLockstep()->getNextStep() < 240 && Clock::now() < bound)
        if (driver.frame(LocalMatch::stepLength(), {}))
            return 6;
    _exit(0); // no goodbye: the host hears nothing more
}

} // namespace

// A joiner that falls silent mid-match: while the host waits for it, the host's screen
// says whose inputs are missing; then that the seat dropped out and a computer plays on;
// and from then on the seat is named as the computer's on the scores and in the
// standings.
TEST(OnlineDriverTest, AMachineThatDropsIsNamedOnTheHostsScreenAndInTheStandings)
{
    int toJoiner[2];
    ASSERT_EQ(pipe(toJoiner), 0);
    const pid_t joiner = fork();
    ASSERT_GE(joiner, 0);
    if (joiner == 0)
    {
        close(toJoiner[1]);
        _exit(joinAndVanish(toJoiner[0]));
    }
    close(toJoiner[0]);
    const Clock::time_point bound = Clock::now() + timeBound;
    auto host = std::make_shared<OnlineSession>();
    hostAndStart(*host, toJoiner[1], 77, bound);
    close(toJoiner[1]);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    Quarnel::InputManager::getInstance().setKeyPoll([](int) { return false; });
    NextMatch::getInstance().setCourseFile(course);
    MatchRun run(FieldDrawing::Undrawn);
    OnlineDriver driver(host);
    ASSERT_EQ(driver.build(run), "");
    std::vector<std::string> notices;
    std::optional<MatchDriver::Ending> ending;
    while (!ending && Clock::now() < bound)
    {
        ending = driver.frame(LocalMatch::stepLength(), {});
        if (const std::string notice = driver.passingNotice(); !notice.empty() && (notices.empty() || notices.back() != notice))
            notices.push_back(notice);
    }
    int status = -1;
    waitpid(joiner, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the joiner's status " << status;
    ASSERT_TRUE(ending && ending->kind == MatchDriver::Ending::Kind::PlayedOut) << "the host played on to the end";
    ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(notices);
    EXPECT_EQ(notices[0], "Waiting for Bo: if they do not come back, a computer plays on");
    EXPECT_EQ(notices[1], "Bo dropped out: the host's computer plays on");
    std::vector<std::string> names;
    for (const auto& player : run.getField().players)
        names.push_back(player->shownName());
    // The dropped seat keeps the name its person played under, marked as played on by a computer.
    EXPECT_EQ(names, (std::vector<std::string>{"CPU 1", "Bo (CPU)"}));
    run.clear();
    host->leave();
}
