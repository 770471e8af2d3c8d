// The router asked to forward a host's port, against stand-in gateways of the test's own
// on 127.0.0.1 (nothing is discovered, nothing leaves this machine): the forwarding asked
// for, renewed and removed by UPnP and by NAT-PMP, a refusal told with the router's words,
// a silent network told as no router, and nothing asked when the player turned it off.
#include "StandInIgd.hpp"
#include "StandInNatPmp.hpp"

#include "game/online/RouterPort.hpp"
#include "game/online/RouterSettings.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace Birdivane;

namespace
{

using State = RouterPort::State;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t hostPort = 47113;

// Settings that talk only to the given stand-ins, with a two-second lease (renewed each
// second) and short waits.
RouterSettings testSettings(const StandInIgd* igd, const StandInNatPmp* natPmp)
{
    RouterSettings settings;
    settings.testing = true;
    settings.upnpUrl = igd ? igd->url() : "";
    settings.natPmpHost = natPmp ? "127.0.0.1" : "";
    settings.natPmpPort = natPmp ? natPmp->port() : 0;
    settings.leaseSeconds = 2;
    settings.answerMs = 500;
    return settings;
}

// Waits (at most five seconds) until the status says so.
bool waitFor(const RouterPort& router, const std::function<bool(const RouterPort::Status&)>& done)
{
    // The steady clock keeps the limit right even if the system time is changed during a test.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    // The status is read before the deadline is checked, so a condition that already holds returns
    // true without a sleep. Callers read the status again afterwards, and that later reading may
    // be newer than the one accepted here.
    while (!done(router.status()))
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool settled(const RouterPort::Status& status)
{
    // True for each state but Asking, a refusal or a missing router included. A test waits with
    // this and then checks which outcome it was, so a wrong outcome fails with its state shown and
    // not as a timeout.
    return status.state != State::Asking;
}

// A port on the loopback nothing listens on (of the given socket type).
std::uint16_t closedPort(int type)
{
    // Binding with port 0 makes the system pick a free port, getsockname reads which one it was,
    // and closing the socket leaves that number with nobody behind it. The type matters because
    // TCP and UDP ports are separate: the UPnP address needs a stream port and NAT-PMP a datagram
    // port.
    const int socket = ::socket(AF_INET, type, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ::bind(socket, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&at), &length);
    ::close(socket);
    return ntohs(at.sin_port);
}

} // namespace

TEST(RouterPort, UpnpForwardsThePortRenewsItAndRemovesItAtTheEnd)
{
    // Declared outside the inner block so that the gateway outlives the router: the removal is
    // sent while the router is being destroyed and still needs someone to answer it.
    StandInIgd igd;
    {
        RouterPort router(testSettings(&igd, nullptr), hostPort);
        // One renewal means that the first request and at least one repeat of it have succeeded,
        // which is what the counts after the block rely on.
        ASSERT_TRUE(waitFor(router, [](const RouterPort::Status& status) { return status.renewals >= 1; }));
        const RouterPort::Status status = router.status();
        EXPECT_EQ(status.state, State::Open);
        EXPECT_EQ(status.way, "UPnP");
        EXPECT_EQ(status.publicAddress, "127.0.0.7");
        EXPECT_EQ(status.publicPort, hostPort);
        // Nothing may be removed while the router object is alive; the one removal expected below
        // must come from its destruction.
        EXPECT_EQ(igd.count("DeletePortMapping"), 0u);
    }
    const std::vector<StandInIgd::Call> calls = igd.calls();
    // At least the first forwarding, one renewal and the removal. A slow machine may fit in more
    // renewals, so the exact number is left open.
    ASSERT_GE(calls.size(), 3u);
    for (const StandInIgd::Call& call : calls)
    {
        EXPECT_EQ(call.externalPort, "47113") << call.action;
        EXPECT_EQ(call.protocol, "UDP") << call.action;
    }
    EXPECT_EQ(calls.front().action, "AddPortMapping");
    EXPECT_EQ(calls.front().internalClient, "127.0.0.1");
    EXPECT_EQ(calls.front().lease, "2");
    EXPECT_GE(igd.count("AddPortMapping"), 2u);
    // Last and exactly once: a renewal after the removal would open the port again with no one
    // left to close it.
    EXPECT_EQ(calls.back().action, "DeletePortMapping");
    EXPECT_EQ(igd.count("DeletePortMapping"), 1u);
}

TEST(RouterPort, NatPmpForwardsThePortRenewsItAndRemovesItAtTheEnd)
{
    StandInNatPmp natPmp;
    {
        RouterPort router(testSettings(nullptr, &natPmp), hostPort);
        ASSERT_TRUE(waitFor(router, [](const RouterPort::Status& status) { return status.renewals >= 1; }));
        const RouterPort::Status status = router.status();
        EXPECT_EQ(status.state, State::Open);
        EXPECT_EQ(status.way, "NAT-PMP");
        EXPECT_EQ(status.publicAddress, "127.0.0.9");
        EXPECT_EQ(status.publicPort, StandInNatPmp::givenPort); // the router's port, not the one asked for
    }
    const std::vector<StandInNatPmp::Request> requests = natPmp.requests();
    // The first mapping, one renewal and the removal; public address requests are not recorded.
    ASSERT_GE(requests.size(), 3u);
    // Stops before the last request, which is the removal and has a lifetime of 0 where the others
    // have 2.
    for (std::size_t at = 0; at + 1 < requests.size(); ++at)
    {
        EXPECT_EQ(requests[at].privatePort, hostPort);
        EXPECT_EQ(requests[at].lifetime, 2u);
    }
    EXPECT_EQ(requests.back().privatePort, hostPort);
    EXPECT_EQ(requests.back().lifetime, 0u); // removed
}

TEST(RouterPort, ARefusalIsToldWithTheRoutersWordsAndTheOtherWayIsTried)
{
    struct Case
    {
        const char* what;
        bool igd, igdRefuses, natPmp, natPmpRefuses;
        State state;
        const char* way;
        // A fragment to look for. Empty text is found in any string, so the case that ends open
        // puts no condition on why.
        const char* words; // in why
    };
    const Case cases[] = {
        {"UPnP refuses, no NAT-PMP", true, true, false, false, State::Refused, "UPnP", "ConflictInMappingEntry"},
        {"NAT-PMP refuses, no UPnP", false, false, true, true, State::Refused, "NAT-PMP", "authori"},
        {"UPnP refuses, NAT-PMP forwards", true, true, true, false, State::Open, "NAT-PMP", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<StandInIgd> igd = c.igd ? std::make_unique<StandInIgd>(c.igdRefuses) : nullptr;
        std::unique_ptr<StandInNatPmp> natPmp = c.natPmp ? std::make_unique<StandInNatPmp>(c.natPmpRefuses) : nullptr;
        {
            RouterPort router(testSettings(igd.get(), natPmp.get()), hostPort);
            ASSERT_TRUE(waitFor(router, settled));
            const RouterPort::Status status = router.status();
            EXPECT_EQ(status.state, c.state);
            EXPECT_EQ(status.way, c.way);
            EXPECT_NE(status.why.find(c.words), std::string::npos) << status.why;
        }
        // A refused forwarding is not removed: there is none.
        if (igd)
        {
            // Counted after the router is gone, so a removal sent from its destructor would show.
            // In the third case only the NAT-PMP mapping exists, and UPnP must still see no
            // removal.
            EXPECT_EQ(igd->count("DeletePortMapping"), 0u);
        }
    }
}

TEST(RouterPort, NoRouterAnsweringIsToldSoon)
{
    RouterSettings settings;
    settings.testing = true;
    settings.upnpUrl = "http://127.0.0.1:" + std::to_string(closedPort(SOCK_STREAM)) + "/root.xml";
    settings.natPmpHost = "127.0.0.1";
    settings.natPmpPort = closedPort(SOCK_DGRAM);
    settings.answerMs = 500;
    // Taken before the router is made, so that time spent in its constructor counts against the
    // three seconds too.
    const Clock::time_point started = Clock::now();
    RouterPort router(settings, hostPort);
    ASSERT_TRUE(waitFor(router, settled));
    EXPECT_EQ(router.status().state, State::NoRouter);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
}

TEST(RouterPort, TurnedOffItAsksNothing)
{
    StandInIgd igd;
    StandInNatPmp natPmp;
    // Both gateways are running and reachable, so the empty records at the end come from the
    // setting and not from a lack of anyone to ask.
    RouterSettings settings = testSettings(&igd, &natPmp);
    settings.open = false;
    {
        RouterPort router(settings, hostPort);
        // Read with no wait: the state must be Off as soon as the constructor returns.
        EXPECT_EQ(router.status().state, State::Off);
    }
    // Checked after the router's destruction, so a needless removal would be caught as well.
    EXPECT_TRUE(igd.calls().empty());
    EXPECT_TRUE(natPmp.requests().empty());
}

TEST(RouterSettings, TheTestGatewayIsReadOnlyWhenItIsOnThisMachine)
{
    struct Case
    {
        const char* value;
        bool read;
        const char* upnpUrl;
        const char* natPmpHost;
        unsigned natPmpPort;
        unsigned lease;
    };
    // Refused values leave the addresses empty, the port 0 and the lease at 3600. The host must be
    // loopback as a whole: 127.0.0.1.example only begins like it and is refused. A port of 0, a
    // lease of 0 and an unknown key are refused too.
    const Case cases[] = {
        {"none", true, "", "", 0, 3600},
        {"upnp=http://127.0.0.1:5000/root.xml", true, "http://127.0.0.1:5000/root.xml", "", 0, 3600},
        {"upnp=http://[::1]:5000/root.xml,natpmp=127.0.0.1:5351,lease=4", true, "http://[::1]:5000/root.xml",
         "127.0.0.1", 5351, 4},
        {"upnp=http://gateway.invalid:5000/root.xml", false, "", "", 0, 3600},
        {"upnp=http://127.0.0.1.example:5000/", false, "", "", 0, 3600},
        {"natpmp=gateway.invalid:5351", false, "", "", 0, 3600},
        {"natpmp=127.0.0.1:0", false, "", "", 0, 3600},
        {"lease=0", false, "", "", 0, 3600},
        {"gateway=127.0.0.1", false, "", "", 0, 3600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Fresh for each case, so that values read from an earlier one cannot stand in for
        // defaults.
        RouterSettings settings;
        EXPECT_EQ(RouterSettings::readTestGateway(c.value, settings), c.read);
        // Read or not, a test's settings never fall back to discovering the real gateway.
        EXPECT_TRUE(settings.testing);
        EXPECT_EQ(settings.upnpUrl, c.upnpUrl);
        EXPECT_EQ(settings.natPmpHost, c.natPmpHost);
        EXPECT_EQ(settings.natPmpPort, c.natPmpPort);
        EXPECT_EQ(settings.leaseSeconds, c.lease);
    }
}
