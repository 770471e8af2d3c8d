// Online play from the command line: what --host, --join and --autostart ask for, and the
// menu hosting or joining at once as it opens when asked to (against a session of the
// test's own on 127.0.0.1).

#include "ScreenDriver.hpp"

#include "game/app/CommandLine.hpp"
#include "game/menu/MenuState.hpp"
#include "game/online/OnlineRequest.hpp"
#include "game/online/OnlineSession.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Birdivane;

namespace
{

// One command line and what must come of it. The port is compared only in rows where host is true,
// so the 0 in the other rows claims nothing.
struct AskCase
{
    std::vector<const char*> arguments;
    bool host;
    unsigned port;
    const char* join;
    int autostart;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside AskCase; a failing
// case then shows its command line.
void PrintTo(const AskCase& c, std::ostream* out)
{
    for (const char* argument : c.arguments)
        *out << argument << ' ';
}

// A bare --host takes the default port whether it stands alone or after another option. 65535 is
// the highest port there is, and a join address is kept whole, port included.
const AskCase askCases[] = {
    {{"--host"}, true, OnlineSession::defaultPort, "", 0},
    {{"--host", "5000"}, true, 5000, "", 0},
    {{"--host", "65535", "--autostart", "4"}, true, 65535, "", 4},
    {{"--autostart", "1", "--host"}, true, OnlineSession::defaultPort, "", 1},
    {{"--join", "127.0.0.1:47113"}, false, 0, "127.0.0.1:47113", 0},
    {{"--join", "lan-box:1", "--windowed"}, false, 0, "lan-box:1", 0},
    {{}, false, 0, "", 0},
};

class OnlineCommandLine : public ::testing::TestWithParam<AskCase>
{
};

} // namespace

TEST_P(OnlineCommandLine, AsksForWhatItNames)
{
    // The program's name takes the first place, as in main, so the row without arguments still
    // passes a count of 1.
    std::vector<const char*> argv{"birdivane"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const CommandLine commandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(commandLine.endsHere()) << commandLine.getError();
    const StartOptions& options = commandLine.getOptions();
    EXPECT_EQ(options.host, GetParam().host);
    if (GetParam().host)
    {
        EXPECT_EQ(options.hostPort, GetParam().port);
    }
    EXPECT_EQ(options.join, GetParam().join);
    EXPECT_EQ(options.autostart, GetParam().autostart);
}

INSTANTIATE_TEST_SUITE_P(Arguments, OnlineCommandLine, ::testing::ValuesIn(askCases));

TEST(OnlineStart, TheMenuHostsAtOnceWhenAskedAndOnlyOnce)
{
    // The pending request is shared state, so it has to be filled in before the driver below opens
    // the menu.
    OnlineRequest& request = OnlineRequest::pending();
    request.mode = OnlineRequest::Mode::Host;
    request.port = 0; // any free port
    ScreenDriver driver;
    EXPECT_EQ(menu()->getActivePanel(), HostOnline);
    const std::shared_ptr<OnlineSession> hosted = menu()->getHostPanel().getSession();
    ASSERT_TRUE(hosted) << menu()->getHostPanel().getStatus();
    EXPECT_EQ(hosted->getPhase(), OnlineSession::Phase::Lobby);
    // The menu has used the request up, so one opened later would not host again.
    EXPECT_EQ(OnlineRequest::pending().mode, OnlineRequest::Mode::None);
    menu()->getPanels().leaveOnline();
}

TEST(OnlineStart, TheMenuJoinsAtOnceWhenAsked)
{
    OnlineSession host;
    SessionSettings settings;
    settings.version = BIRDIVANE_VERSION;
    settings.name = "Ann";
    for (MatchRecord::Seat& seat : settings.seats)
        seat.kind = MatchRecord::Seat::Kind::Off;
    std::string fault;
    ASSERT_TRUE(host.host("127.0.0.1", 0, settings, fault)) << fault;
    OnlineRequest& request = OnlineRequest::pending();
    request.mode = OnlineRequest::Mode::Join;
    request.address = "127.0.0.1:" + std::to_string(host.getNet().port());
    ScreenDriver driver;
    EXPECT_EQ(menu()->getActivePanel(), JoinOnline);
    ASSERT_TRUE(menu()->getJoinPanel().getSession());
    // Host and joiner share this thread, so each pass gives both a turn. The two set bits in 0b11
    // stand for the two machines; after 600 passes without them the loop gives up and the check
    // below fails instead of hanging.
    for (int frame = 0; frame < 600 && host.getMachines() != 0b11; ++frame)
    {
        driver.frame();
        host.poll(1);
    }
    EXPECT_EQ(host.getMachines(), 0b11);
    menu()->getPanels().leaveOnline();
    host.leave();
}
