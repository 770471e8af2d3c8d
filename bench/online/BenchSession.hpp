#pragma once

#include "game/online/OnlineSession.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Birdivane
{

// What the online benchmarks share: a machine's settings with one person's seat, and a
// match started on every machine after a second and a half in the lobby.
namespace BenchSession
{

// A machine bringing a person on this seat, with every course.
inline SessionSettings settingsFor(std::size_t seat)
{
    SessionSettings settings;
    settings.version = "bench";
    settings.name = "P" + std::to_string(seat + 1);
    for (MatchRecord::Seat& each : settings.seats)
        each.kind = MatchRecord::Seat::Kind::Off;
    settings.seats[seat].kind = MatchRecord::Seat::Kind::Person;
    settings.hasCourse = [](const std::string&, std::uint64_t) { return true; };
    return settings;
}

inline void pollAll(const std::vector<OnlineSession*>& sessions)
{
    for (OnlineSession* session : sessions)
        session->poll(0);
}

// A second and a half in the lobby (every joiner in, its round trip measured), then the
// host starts and every machine plays; false when that does not happen within 5 s.
inline bool start(OnlineSession& host, const std::vector<OnlineSession*>& all)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point lobbyEnd = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < lobbyEnd)
    {
        pollAll(all);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    MatchRecord header;
    header.gameVersion = "bench";
    header.course = "bench.tmx";
    header.courseHash = 1;
    if (!host.start(header))
        return false;
    const Clock::time_point startWait = Clock::now() + std::chrono::seconds(5);
    while (std::any_of(all.begin(), all.end(),
                       [](OnlineSession* s) { return s->getPhase() != OnlineSession::Phase::Playing; }))
    {
        if (Clock::now() > startWait)
            return false;
        pollAll(all);
    }
    return true;
}

} // namespace BenchSession

} // namespace Birdivane
