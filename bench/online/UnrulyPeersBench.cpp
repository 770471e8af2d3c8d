// A host on 127.0.0.1 against peers that do not play by the rules, every machine polled
// once a frame as the game polls it:
// - half-open ENet CONNECTs (3,000 a second, two from each new source port, none finishing
//   its handshake): how long a real joiner takes into the lobby while the flood runs and
//   right after it stops (goals: under 3 s and under 1 s), the CONNECTs sent and their
//   source ports, and the handshakes the host gave up on;
// - a joiner that keeps its link but stops sending inputs mid-match: how long from its
//   last input until the host's computers take its seat (goal: 3 s), and until it is told
//   it was dropped.
//
//   build/bench/online/online_peers_bench [SECONDS]   (default 4 s of flood)
#include "game/online/OnlineSession.hpp"
#include "tools/netrelay/HalfOpenFlood.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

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
    settings.hasCourse = [](const std::string&, std::uint64_t) { return true; };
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

// Seconds from a joiner's last input to the host's takeover of its seat, and to the joiner
// hearing it was dropped; negative on a bound.
std::pair<double, double> secondsToTakeover()
{
    OnlineSession host;
    OnlineSession joiner;
    std::string fault;
    if (!host.host("127.0.0.1", 0, settingsOf("host", 0), fault) ||
        !joiner.join("127.0.0.1", host.getNet().port(), settingsOf("quiet", 1), fault))
        return {-1, -1};
    const Clock::time_point bound = Clock::now() + std::chrono::seconds(20);
    while (joiner.getPhase() != OnlineSession::Phase::Lobby && Clock::now() < bound)
        frame(host, &joiner);
    MatchRecord header;
    header.gameVersion = "bench";
    header.course = "bench.tmx";
    header.courseHash = 1;
    if (!host.start(header))
        return {-1, -1};
    while (joiner.getPhase() != OnlineSession::Phase::Playing && Clock::now() < bound)
        frame(host, &joiner);
    bool takenOver = false;
    const StepFunction run = [&](const StepInput& input) -> std::optional<std::uint64_t> {
        takenOver = takenOver || input.newComputers != 0;
        return std::nullopt;
    };
    // Two seconds of play, a step every 1/120 s on both, then the joiner's inputs stop.
    const std::array<std::uint8_t, MatchRecord::maxSeats> idle{};
    std::uint32_t due = 0;
    const Clock::time_point began = Clock::now();
    while (Clock::now() - began < std::chrono::seconds(2) && Clock::now() < bound)
    {
        due += 2;
        for (Lockstep* lockstep : {host.getLockstep(), joiner.getLockstep()})
            while (lockstep && lockstep->getNextStep() < due && lockstep->step(idle, run))
            {
            }
        frame(host, &joiner);
    }
    const Clock::time_point silent = Clock::now();
    double toTakeover = -1;
    double toTold = -1;
    while ((toTakeover < 0 || toTold < 0) && Clock::now() < bound)
    {
        due += 2;
        while (host.getLockstep()->getNextStep() < due && host.getLockstep()->step(idle, run))
        {
        }
        frame(host, &joiner);
        const double since = std::chrono::duration<double>(Clock::now() - silent).count();
        if (takenOver && toTakeover < 0)
            toTakeover = since;
        if (joiner.getLockstep()->getState() == Lockstep::State::Ended && toTold < 0)
            toTold = since;
    }
    return {toTakeover, toTold};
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
    const std::pair<double, double> takeover = secondsToTakeover();
    std::printf("A joiner linked but sending no inputs, mid-match\n");
    std::printf("from its last input to the host's computer taking its seat: %.2f s (goal 3)\n", takeover.first);
    std::printf("from its last input to its being told it was dropped:     %.2f s\n", takeover.second);
    return during < 0 || after < 0 || takeover.first < 0 || takeover.second < 0 ? 1 : 0;
}
