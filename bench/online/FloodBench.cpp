// A host on 127.0.0.1 held against half-open ENet CONNECTs (3,000 a second, two from each
// new source port, none finishing its handshake), polled once a frame as the game polls
// it. Printed: how long a real joiner takes into the lobby while the flood runs and right
// after it stops (goals: under 3 s and under 1 s), the CONNECTs sent and their source
// ports, and the handshakes the host gave up on.
//
//   build/bench/online/online_flood_bench [SECONDS]   (default 4 s of flood)
#include "game/online/OnlineSession.hpp"
#include "tools/netrelay/HalfOpenFlood.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace Birdivane;

namespace
{

using Clock = std::chrono::steady_clock;

SessionSettings settingsOf(const std::string& name, std::size_t seat)
{
    SessionSettings settings;
    settings.version = "bench";
    settings.name = name;
    for (MatchRecord::Seat& each : settings.seats)
        each.kind = MatchRecord::Seat::Kind::Off;
    settings.seats[seat].kind = MatchRecord::Seat::Kind::Person;
    settings.seats[seat].name = name;
    return settings;
}

// A frame of the game: every session polled, then the rest of 1/60 s waited.
void frame(OnlineSession& host, OnlineSession* joiner)
{
    const Clock::time_point began = Clock::now();
    host.poll(0);
    if (joiner)
        joiner->poll(0);
    std::this_thread::sleep_until(began + std::chrono::microseconds(16667));
}

// Seconds from a joiner's start to its lobby; negative when it is not in within limit.
double secondsToLobby(OnlineSession& host, const std::string& name, std::size_t seat, double limit)
{
    OnlineSession joiner;
    std::string fault;
    if (!joiner.join("127.0.0.1", host.getNet().port(), settingsOf(name, seat), fault))
        return -1;
    const Clock::time_point began = Clock::now();
    while (joiner.getPhase() == OnlineSession::Phase::Connecting &&
           std::chrono::duration<double>(Clock::now() - began).count() < limit)
        frame(host, &joiner);
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    const bool in = joiner.getPhase() == OnlineSession::Phase::Lobby;
    joiner.leave();
    host.poll(0);
    return in ? took : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 4;
    OnlineSession host;
    std::string fault;
    if (!host.host("127.0.0.1", 0, settingsOf("host", 0), fault))
    {
        std::printf("cannot host: %s\n", fault.c_str());
        return 1;
    }
    HalfOpenFlood flood({host.getNet().port(), 3000, 2, static_cast<std::uint64_t>(3000 * (seconds + 1))});
    flood.start();
    const Clock::time_point began = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - began).count() < 1.0)
        frame(host, nullptr);
    const double during = secondsToLobby(host, "during", 1, seconds);
    while (std::chrono::duration<double>(Clock::now() - began).count() < seconds)
        frame(host, nullptr);
    flood.stop();
    const double flooded = std::chrono::duration<double>(Clock::now() - began).count();
    const double after = secondsToLobby(host, "after", 2, 5);
    std::printf("Half-open CONNECT flood on 127.0.0.1, the host polled at 60 frames a second\n");
    std::printf("CONNECTs sent %llu from %llu source ports in %.1f s (%.0f a second)\n",
                static_cast<unsigned long long>(flood.sent()), static_cast<unsigned long long>(flood.sourcePorts()),
                flooded, static_cast<double>(flood.sent()) / flooded);
    std::printf("handshakes the host gave up on: %llu\n",
                static_cast<unsigned long long>(host.getNet().handshakesDropped()));
    std::printf("joiner into the lobby during the flood: %s s (goal under 3)\n",
                during < 0 ? "not in" : std::to_string(during).c_str());
    std::printf("joiner into the lobby right after it:   %s s (goal under 1)\n",
                after < 0 ? "not in" : std::to_string(after).c_str());
    host.leave();
    return during < 0 || after < 0 ? 1 : 0;
}
