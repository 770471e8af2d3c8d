// The host and join panels through the real menu, against a session of the test's own on
// 127.0.0.1: the host panel shows who joined, moves and frees seats and starts the match
// for every machine; the join panel joins a typed address, remembers it, shows the host's
// lobby or why it was refused, and Back leaves the session. Every wait is bounded.

#include "ScreenDriver.hpp"
#include "ShownMatch.hpp"
#include "StandInIgd.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/menu/LobbyView.hpp"
#include "game/menu/MenuState.hpp"
#include "game/online/OnlineMatch.hpp"
#include "game/online/RecentHosts.hpp"
#include "game/online/RouterSettings.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/replay/ReplayShelf.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "gui/Label.hpp"
#include "gui/TextField.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace Birdivane;

namespace
{

using Phase = OnlineSession::Phase;
using Seat = MatchRecord::Seat;

const std::string loopback = "127.0.0.1";

// What the test's own machine brings: this game's version unless told otherwise, a
// person in each seat given, named after the machine with a line break a stranger might
// send, and every course.
SessionSettings machineOf(const std::string& name, std::initializer_list<std::size_t> seats,
                          const std::string& version = BIRDIVANE_VERSION)
{
    SessionSettings settings;
    settings.version = version;
    settings.name = name;
    for (Seat& seat : settings.seats)
        seat.kind = Seat::Kind::Off;
    for (std::size_t seat : seats)
    {
        settings.seats[seat].kind = Seat::Kind::Person;
        settings.seats[seat].name = name + "\n\x07";
    }
    settings.hasCourse = [](const std::string&, std::uint64_t) { return true; };
    return settings;
}

// Runs frames, polling the test's session too, until done (at most 600 frames, which
// is ten seconds of game); false when it never was.
bool frameUntil(ScreenDriver& driver, OnlineSession& other, const std::function<bool()>& done)
{
    for (int frame = 0; frame < 600; ++frame)
    {
        if (done())
            return true;
        driver.frame();
        other.poll(1);
    }
    return done();
}

std::string labelText(const std::string& name)
{
    const auto label = Quarnel::Game::getInstance().gui.get<bgui::Label>(name);
    return label ? label->getText().toAnsiString() : "(no label " + name + ")";
}

// Types into the focused widget as the window's text events, then runs a frame.
void type(ScreenDriver& driver, const std::string& text)
{
    for (char character : text)
    {
        sf::Event event;
        event.type = sf::Event::TextEntered;
        event.text.unicode = static_cast<sf::Uint32>(character);
        Quarnel::Game::getInstance().pushEvent(event);
    }
    driver.frame();
}

// The play panel with seat 1 a person's and the rest off, as this machine brings them.
class OnlinePanels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NextMatch::getInstance().setSeats({SeatChoice::Person, SeatChoice::Off, SeatChoice::Off, SeatChoice::Off});
        RecentHosts::getInstance().clear();
        driver.click("startButton");
        ASSERT_EQ(menu()->getActivePanel(), PlayerSelect);
    }

    void TearDown() override { OnlineMatch::getInstance().drop(); }

    // Hosts from the menu (on any free port) with `joiner` in, holding seat 2 and the
    // lobby's course; null when that did not come about.
    std::shared_ptr<OnlineSession> hostWithJoiner(OnlineSession& joiner)
    {
        menu()->getPanels().getOnline().showHost(0);
        const std::shared_ptr<OnlineSession> hosted = menu()->getHostPanel().getSession();
        std::string fault;
        if (!hosted || !joiner.join(loopback, hosted->getNet().port(), machineOf("Bo", {1}), fault))
            return nullptr;
        const bool in = frameUntil(driver, joiner, [&] {
            return labelText("hostMachines").find("2. Bo") != std::string::npos && hosted->getMachines() == 0b11 &&
                   hosted->everyoneHasCourse();
        });
        return in ? hosted : nullptr;
    }

    ScreenDriver driver;
};

} // namespace

TEST_F(OnlinePanels, TheHostSeesWhoJoinedMovesSeatsAndStartsTheMatchForEveryMachine)
{
    // Port 0: any free one, so the test never meets a game already hosting.
    menu()->getPanels().getOnline().showHost(0);
    ASSERT_EQ(menu()->getActivePanel(), HostOnline);
    const std::shared_ptr<OnlineSession> hosted = menu()->getHostPanel().getSession();
    ASSERT_TRUE(hosted) << menu()->getHostPanel().getStatus();
    const std::string port = std::to_string(hosted->getNet().port());
    EXPECT_NE(labelText("hostAddresses").find("127.0.0.1:" + port), std::string::npos) << labelText("hostAddresses");

    OnlineSession joiner;
    std::string fault;
    ASSERT_TRUE(joiner.join(loopback, hosted->getNet().port(), machineOf("Bo", {0, 1}), fault)) << fault;
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Lobby; }));
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return labelText("hostMachines").find("2. Bo") != std::string::npos; }))
        << labelText("hostMachines");
    EXPECT_EQ(joiner.getLobby().lostClaims, 0b01) << "seat 1 is the host's";
    EXPECT_NE(labelText("hostStatus").find("Bo joined"), std::string::npos) << labelText("hostStatus");

    // A press gives a seat to the next machine in, and after the last frees it.
    struct Press
    {
        const char* seat;
        std::size_t index;
        std::uint8_t owner;
    };
    const Press presses[] = {{"hostSeat2", 1, NetMessage::noOwner}, {"hostSeat2", 1, 0}, {"hostSeat2", 1, 1},
                             {"hostSeat1", 0, 1}, {"hostSeat3", 2, 0}};
    for (const Press& press : presses)
    {
        SCOPED_TRACE(std::string(press.seat) + " to " + std::to_string(press.owner));
        driver.click(press.seat);
        EXPECT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getLobby().owners[press.index] == press.owner; }));
        EXPECT_EQ(buttonLabel(press.seat), LobbyView::seatText(*hosted, press.index));
    }

    driver.click("hostStartButton");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(OnlineMatch::getInstance().get(), hosted);
    EXPECT_EQ(hosted->getPhase(), Phase::Playing);
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Playing; }));
    EXPECT_EQ(joiner.getHeader().course, hosted->getHeader().course);
    EXPECT_EQ(joiner.getHeader().seats[2].kind, Seat::Kind::Person);
    EXPECT_EQ(hosted->getHeader().gameVersion, BIRDIVANE_VERSION);
    joiner.leave();
}

TEST_F(OnlinePanels, TheHostChangesTheCourseInTheLobbyAndEveryJoinerSeesItAtOnce)
{
    OnlineSession joiner;
    const std::shared_ptr<OnlineSession> hosted = hostWithJoiner(joiner);
    ASSERT_TRUE(hosted) << menu()->getHostPanel().getStatus();
    EXPECT_EQ(joiner.getLobby().options, RecordedOptions::of(NextMatch::getInstance().getOptions()))
        << "a joiner sees the match's rules before it starts";
    // Each press offers the next course; the joiner sees it and answers for it before the
    // host may start, and the lobby comes round to the first course again.
    const std::string first = joiner.getLobby().course;
    std::vector<std::string> seen{first};
    for (int press = 0; press < 8 && (seen.size() == 1 || seen.back() != first); ++press)
    {
        driver.click("hostCourseButton");
        EXPECT_FALSE(hosted->everyoneHasCourse()) << "the joiner has not answered for the new course yet";
        const std::string offered = hosted->getLobby().course;
        ASSERT_TRUE(frameUntil(driver, joiner, [&] {
            return joiner.getLobby().course == offered && hosted->everyoneHasCourse();
        }));
        EXPECT_NE(labelText("hostCourse").find(offered), std::string::npos) << labelText("hostCourse");
        seen.push_back(offered);
    }
    EXPECT_EQ(seen.back(), first);
    EXPECT_GE(seen.size(), 4u) << "every shipped course is offered in turn";
    EXPECT_NE(seen[1], first);
    // A start before the joiner has answered for a new course waits, and says so.
    driver.click("hostCourseButton");
    driver.click("hostStartButton");
    EXPECT_EQ(hosted->getPhase(), Phase::Lobby);
    EXPECT_NE(labelText("hostStatus").find("every machine has the course"), std::string::npos)
        << labelText("hostStatus");
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return hosted->everyoneHasCourse(); }));
    driver.click("hostStartButton");
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Playing; }));
    EXPECT_EQ(joiner.getHeader().courseHash, hosted->getLobby().courseHash);
    joiner.leave();
}

TEST_F(OnlinePanels, TheHostStartsByItselfOnceAsManyMachinesAsAskedAreIn)
{
    menu()->getPanels().getOnline().showHost(0, 2);
    const std::shared_ptr<OnlineSession> hosted = menu()->getHostPanel().getSession();
    ASSERT_TRUE(hosted);
    driver.frame();
    EXPECT_TRUE(driver.isCurrent("MenuState")) << "one machine is not two";
    OnlineSession joiner;
    std::string fault;
    ASSERT_TRUE(joiner.join(loopback, hosted->getNet().port(), machineOf("Bo", {1}), fault)) << fault;
    EXPECT_TRUE(frameUntil(driver, joiner, [&] { return driver.isCurrent("GameplayState"); }));
    EXPECT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Playing; }));
    joiner.leave();
}

TEST_F(OnlinePanels, APortInUseIsToldAndBackStillLeads)
{
    OnlineSession other;
    std::string fault;
    ASSERT_TRUE(other.host(loopback, 0, machineOf("Ann", {0}), fault)) << fault;
    const std::uint16_t taken = other.getNet().port();
    menu()->getPanels().getOnline().showHost(taken);
    driver.frame();
    EXPECT_EQ(menu()->getActivePanel(), HostOnline);
    EXPECT_FALSE(menu()->getHostPanel().getSession());
    EXPECT_NE(labelText("hostStatus").find("Cannot host on port " + std::to_string(taken)), std::string::npos)
        << labelText("hostStatus");
    driver.click("hostStartButton");
    EXPECT_TRUE(driver.isCurrent("MenuState")) << "nothing to start";
    driver.click("hostBackButton");
    EXPECT_EQ(menu()->getActivePanel(), PlayerSelect);
    other.leave();
}

TEST_F(OnlinePanels, BackLeavesTheHostsSessionAndReturnsToThePlayPanel)
{
    menu()->getPanels().getOnline().showHost(0);
    const std::shared_ptr<OnlineSession> hosted = menu()->getHostPanel().getSession();
    ASSERT_TRUE(hosted);
    OnlineSession joiner;
    std::string fault;
    ASSERT_TRUE(joiner.join(loopback, hosted->getNet().port(), machineOf("Bo", {1}), fault)) << fault;
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Lobby; }));
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu()->getActivePanel(), PlayerSelect);
    EXPECT_FALSE(menu()->getHostPanel().getSession());
    EXPECT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Ended; }));
    EXPECT_EQ(joiner.getReason(), "the host left");
}

// The host panel says where friends join once the router forwarded the port, and the
// forwarding is removed when the host leaves; with no router, or the router asked not,
// the panel says so and how to open the port by hand. The router is a stand-in of the
// test's own on 127.0.0.1.
TEST_F(OnlinePanels, TheHostPanelTellsHowTheRouterForwardedThePort)
{
    struct Case
    {
        const char* what;
        bool gateway;
        bool open;
        const char* line;   // in the addresses
        bool byHand;        // the way by hand in the status
    };
    const Case cases[] = {
        {"a router that forwards", true, true, "Friends join at 127.0.0.7:", false},
        {"no router", false, true, "No router answered", true},
        {"asking turned off", true, false, "Asking the router is off in Options", true},
    };
    const RouterSettings kept = RouterSettings::current();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StandInIgd igd;
        RouterSettings& settings = RouterSettings::current();
        settings.upnpUrl = c.gateway ? igd.url() : "";
        settings.natPmpHost.clear();
        settings.open = c.open;
        settings.answerMs = 500;
        menu()->getPanels().getOnline().showHost(0);
        const std::shared_ptr<OnlineSession> hosted = menu()->getHostPanel().getSession();
        ASSERT_TRUE(hosted) << menu()->getHostPanel().getStatus();
        const std::string port = std::to_string(hosted->getNet().port());
        OnlineSession nobody;
        EXPECT_TRUE(frameUntil(driver, nobody, [&] {
            return labelText("hostAddresses").find(c.line) != std::string::npos;
        })) << labelText("hostAddresses");
        EXPECT_NE(labelText("hostAddresses").find("On this network: "), std::string::npos);
        EXPECT_EQ(labelText("hostStatus").find("forward UDP port " + port) != std::string::npos, c.byHand)
            << labelText("hostStatus");
        driver.click("hostBackButton");
        EXPECT_EQ(igd.count("AddPortMapping"), c.gateway && c.open ? 1u : 0u);
        EXPECT_EQ(igd.count("DeletePortMapping"), c.gateway && c.open ? 1u : 0u) << "removed on leaving";
    }
    RouterSettings::current() = kept;
}

namespace
{

// A host the join panel meets, and what the panel must say of it.
struct JoinCase
{
    const char* what;
    std::string hostVersion;
    std::string course; // "" for none chosen yet
    const char* status;  // part of what the panel says
    bool inLobby;
    bool remembered; // the host let this machine in, whatever came after
};

void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.what;
}

const JoinCase joinCases[] = {
    {"a host of this version", BIRDIVANE_VERSION, "", "Joined 127.0.0.1:", true, true},
    {"a host of another version", "0.0.1", "", "Joining was refused: the host plays version 0.0.1", false, false},
    // The joiner asks for the course; this host sends none.
    {"a host on a course this machine lacks", BIRDIVANE_VERSION, "No Such Course",
     "Joining was refused: the course No Such Course cannot be sent", false, true},
};

class JoinPanelMeets : public OnlinePanels, public ::testing::WithParamInterface<JoinCase>
{
};

} // namespace

TEST_P(JoinPanelMeets, AHostAndSaysHowTheJoiningWent)
{
    const JoinCase& c = GetParam();
    OnlineSession host;
    std::string fault;
    ASSERT_TRUE(host.host(loopback, 0, machineOf("Ann", {3}, c.hostVersion), fault)) << fault;
    if (!c.course.empty())
        host.setCourse(c.course, 1);
    const std::string address = loopback + ":" + std::to_string(host.getNet().port());

    driver.click("joinOnlineButton");
    ASSERT_EQ(menu()->getActivePanel(), JoinOnline);
    EXPECT_FALSE(driver.isOnScreen("joinRecent1")) << "no host joined yet";
    auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>("joinAddress");
    ASSERT_TRUE(field);
    Quarnel::Game::getInstance().gui.setFocusedWidget(field);
    type(driver, address);
    EXPECT_EQ(field->getText().toAnsiString(), address);
    driver.click("joinButton");
    ASSERT_TRUE(menu()->getJoinPanel().getSession());
    EXPECT_TRUE(frameUntil(driver, host, [&] {
        return menu()->getJoinPanel().getStatus().find(c.status) != std::string::npos;
    })) << menu()->getJoinPanel().getStatus();

    const std::vector<std::string> remembered =
        c.remembered ? std::vector<std::string>{address} : std::vector<std::string>{};
    EXPECT_EQ(RecentHosts::getInstance().getHosts(), remembered) << "only a host that let this machine in";
    EXPECT_EQ(driver.isOnScreen("joinRecent1"), c.remembered);
    if (c.inLobby)
    {
        EXPECT_EQ(buttonLabel("joinRecent1"), address);
        EXPECT_NE(labelText("joinSeat4").find("Machine 1"), std::string::npos) << labelText("joinSeat4");
        // The host's player by the name given, made one line.
        EXPECT_NE(labelText("joinSeat4").find("\nAnn"), std::string::npos) << labelText("joinSeat4");
        EXPECT_EQ(labelText("joinSeat4").find('\x07'), std::string::npos) << labelText("joinSeat4");
        EXPECT_NE(labelText("joinSeat1").find("this machine"), std::string::npos) << labelText("joinSeat1");
        EXPECT_TRUE(frameUntil(driver, host, [&] { return host.getMachines() == 0b11; }));
    }
    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu()->getActivePanel(), PlayerSelect);
    EXPECT_FALSE(menu()->getJoinPanel().getSession());
    EXPECT_TRUE(frameUntil(driver, host, [&] { return host.getMachines() == 0b01; })) << "the host saw it leave";
    host.leave();
}

INSTANTIATE_TEST_SUITE_P(Hosts, JoinPanelMeets, ::testing::ValuesIn(joinCases),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return caseName(info.param.what); });

TEST_F(OnlinePanels, AnAddressThatIsNoHostAndPortIsExplainedAndJoinsNothing)
{
    driver.click("joinOnlineButton");
    ASSERT_EQ(menu()->getActivePanel(), JoinOnline);
    for (const char* typed : {"", "localhost", "localhost:0", "local host:47113"})
    {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(menu()->getJoinPanel().join(typed));
        driver.frame();
        EXPECT_FALSE(menu()->getJoinPanel().getSession());
        EXPECT_NE(labelText("joinStatus").find("as host:port"), std::string::npos) << labelText("joinStatus");
    }
}

TEST_F(OnlinePanels, AHostJoinedBeforeIsJoinedAgainWithAPressOfTheKeys)
{
    OnlineSession host;
    std::string fault;
    ASSERT_TRUE(host.host(loopback, 0, machineOf("Ann", {3}), fault)) << fault;
    const std::string address = loopback + ":" + std::to_string(host.getNet().port());
    RecentHosts::getInstance().remember("127.0.0.1:1");
    RecentHosts::getInstance().remember(address);
    driver.click("joinOnlineButton");
    EXPECT_EQ(buttonLabel("joinRecent1"), address);
    EXPECT_EQ(buttonLabel("joinRecent2"), "127.0.0.1:1");
    EXPECT_FALSE(driver.isOnScreen("joinRecent3"));
    // Without a mouse or typing: from the field down to the first host, and a press.
    ASSERT_EQ(Quarnel::Game::getInstance().gui.getFocusedWidget()->getName(), "joinAddress");
    driver.tapKey(sf::Keyboard::Down);
    ASSERT_EQ(Quarnel::Game::getInstance().gui.getFocusedWidget()->getName(), "joinRecent1");
    driver.tapKey(sf::Keyboard::Enter);
    EXPECT_TRUE(frameUntil(driver, host, [&] {
        return menu()->getJoinPanel().getStatus().find("Joined " + address) != std::string::npos;
    })) << menu()->getJoinPanel().getStatus();
    EXPECT_EQ(host.getMachines(), 0b11);
    menu()->getPanels().leaveOnline();
    host.leave();
}

// A joiner whose match sums to another state than the host's: the host's playing screen
// stops the match at once, names the step in the menu's notice and keeps its replay; the
// joiner is stopped at the same step.
TEST_F(OnlinePanels, MachinesThatDisagreeStopTheMatchNamingTheStepAndKeepTheReplay)
{
    const ReplayShelf shelf(std::filesystem::path(std::getenv("BIRDIVANE_DATA_DIR")) / "replays");
    const std::size_t keptBefore = shelf.latest().size();
    OnlineSession joiner;
    const std::shared_ptr<OnlineSession> hosted = hostWithJoiner(joiner);
    ASSERT_TRUE(hosted) << menu()->getHostPanel().getStatus();
    driver.click("hostStartButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    ASSERT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getPhase() == Phase::Playing; }));

    // The joiner's stand-in match holds nothing and sums every step to what no real one does.
    const StepFunction wrong = [](const StepInput&) { return std::optional<std::uint64_t>(42); };
    for (int frame = 0; frame < 6000 && driver.isCurrent("GameplayState"); ++frame)
    {
        driver.frame();
        joiner.poll(0);
        while (joiner.getLockstep()->step({}, wrong))
        {
        }
    }
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    const Lockstep& stopped = *hosted->getLockstep();
    ASSERT_EQ(stopped.getState(), Lockstep::State::Desynced);
    EXPECT_NE(menu()->getNotice().find("disagreed at step " + std::to_string(stopped.getStopStep())), std::string::npos)
        << menu()->getNotice();
    // The joiner hears of it and stops at the same step.
    EXPECT_TRUE(frameUntil(driver, joiner, [&] { return joiner.getLockstep()->getState() == Lockstep::State::Desynced; }));
    EXPECT_EQ(joiner.getLockstep()->getStopStep(), stopped.getStopStep());
    ASSERT_EQ(shelf.latest().size(), keptBefore + 1) << "the match is kept for a bug report";
    MatchRecord kept;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::load(shelf.latest().front().string(), kept, refusal)) << refusal;
    EXPECT_GE(kept.steps, stopped.getStopStep());
    EXPECT_FALSE(OnlineMatch::getInstance().get()) << "the session was left";
    joiner.leave();
}

// Escape in an online match leaves only this machine: the host hears it go, its seat
// becomes the host's, and the host's match goes on.
TEST_F(OnlinePanels, EscapeLeavesAnOnlineMatchForThisMachineOnly)
{
    OnlineSession host;
    std::string fault;
    ASSERT_TRUE(host.host(loopback, 0, machineOf("Ann", {3}), fault)) << fault;
    std::uint64_t hash = 0;
    ASSERT_TRUE(ContentHash::ofFile(NextMatch::assetFolder + "grassmap.tmx", hash));
    host.setCourse("Birdie Meadow", hash);
    driver.click("joinOnlineButton");
    ASSERT_TRUE(menu()->getJoinPanel().join(loopback + ":" + std::to_string(host.getNet().port())));
    ASSERT_TRUE(frameUntil(driver, host, [&] { return host.getMachines() == 0b11; }));
    MatchRecord header;
    header.gameVersion = BIRDIVANE_VERSION;
    header.course = "Birdie Meadow";
    header.courseHash = hash;
    header.seed = 5;
    ASSERT_TRUE(host.start(header));
    ASSERT_TRUE(frameUntil(driver, host, [&] { return driver.isCurrent("GameplayState"); }));
    ASSERT_TRUE(shownDriver<OnlineDriver>());

    // The host's stand-in match holds nothing; both run a while.
    const StepFunction nothing = [](const StepInput&) { return std::optional<std::uint64_t>(); };
    const auto play = [&] {
        host.getLockstep()->step({}, nothing);
        return false;
    };
    frameUntil(driver, host, [&] { return play() || host.getLockstep()->getNextStep() > 120; });
    EXPECT_GT(host.getLockstep()->getNextStep(), 120u) << "the match ran on both machines";

    driver.tapKey(sf::Keyboard::Escape);
    EXPECT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_FALSE(OnlineMatch::getInstance().get());
    EXPECT_TRUE(frameUntil(driver, host, [&] {
        play();
        return host.getLockstep()->ownerAt(0, host.getLockstep()->getNextStep()) == 0;
    })) << "seat 1 went to the host";
    EXPECT_EQ(host.getLockstep()->getState(), Lockstep::State::Running) << "and the match went on";
    host.leave();
}
