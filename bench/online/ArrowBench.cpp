// How soon a player's own arrow answers a key online, on 127.0.0.1: a host and a joiner
// (behind the relay at round trips of 0, 50 and 150 ms) play in real time, a frame every
// 1/120 s, each turning its own seat's aim for a fifth of a second once a second. A key
// goes down at a moment of its own, between frames; the arrow answers at the first frame
// whose drawn aim differs from the one before the key. Printed for each machine: the
// arrow as drawn now (this machine's presses ahead of the agreed steps) and as the agreed
// steps alone would draw it, mean and worst, in milliseconds. A local match answers at
// the next frame: up to 8.3 ms.
//
//   build/bench/online/online_arrow_bench [SECONDS]      (default 10 s of play per round trip)
#include "BenchSession.hpp"

#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/ShownAim.hpp"
#include "game/online/OnlineSession.hpp"
#include "tools/netrelay/BadNetworkRelay.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace Birdivane;
using BenchSession::settingsFor;

namespace
{

using Clock = std::chrono::steady_clock;
constexpr double stepMs = 1000.0 / 120.0;
constexpr float stepSeconds = 1.f / 120.f;
constexpr std::size_t machines = 2;

// The key of a machine's seat: down for 200 ms once a second, at an offset that falls
// between frames.
bool keyDown(std::size_t machine, double atMs)
{
    const double inSecond = std::fmod(atMs + 331.7 * static_cast<double>(machine) + 3.1, 1000.0);
    return inSecond < 200.0;
}

struct Answer
{
    double drawnMean = 0, drawnWorst = 0, agreedMean = 0, agreedWorst = 0;
    int presses = 0, drawnSeen = 0, agreedSeen = 0;
};

bool measure(std::uint32_t roundTripMs, int seconds, Answer (&answers)[machines])
{
    OnlineSession host;
    std::string fault;
    if (!host.host("127.0.0.1", 0, settingsFor(0), fault))
        return false;
    host.setCourse("bench.tmx", 1);
    BadNetworkRelay::Settings late;
    late.target = host.getNet().port();
    late.delayMs = roundTripMs / 2;
    BadNetworkRelay relay(late);
    if (roundTripMs > 0 && !relay.start(0, fault))
        return false;
    OnlineSession joiner;
    if (!joiner.join("127.0.0.1", roundTripMs > 0 ? relay.port() : host.getNet().port(), settingsFor(1), fault))
        return false;
    OnlineSession* all[machines] = {&host, &joiner};
    if (!BenchSession::start(host, {&host, &joiner}))
        return false;

    // Each machine's agreed aim of its own seat, as the match would turn it.
    float agreed[machines] = {0.f, 0.f};
    const Clock::time_point begin = Clock::now();
    auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); };
    double pressedAt[machines] = {-1, -1};
    float drawnBefore[machines] = {}, agreedBefore[machines] = {};
    bool drawnAnswered[machines] = {}, agreedAnswered[machines] = {};
    bool wasDown[machines] = {};
    for (std::uint32_t frame = 1; elapsedMs() < seconds * 1000.0; ++frame)
    {
        std::this_thread::sleep_until(begin + std::chrono::microseconds(static_cast<long>(frame * stepMs * 1000)));
        const double now = elapsedMs();
        const std::uint32_t due = static_cast<std::uint32_t>(now / stepMs) + 1;
        for (std::size_t machine = 0; machine < machines; ++machine)
        {
            Lockstep& lockstep = *all[machine]->getLockstep();
            // The key as the latch reads it at this frame.
            const bool down = keyDown(machine, now);
            std::array<std::uint8_t, MatchRecord::maxSeats> latch{};
            latch[machine] = down ? MatchRecord::turnLeft : 0;
            const StepFunction run = [&, machine](const StepInput& input) {
                if (input.bits[machine] & MatchRecord::turnLeft)
                    agreed[machine] = Component_PlayerMovement::turnedAngle(agreed[machine], stepSeconds,
                                                                            Component_PlayerMovement::Turn::Left);
                return std::optional<std::uint64_t>();
            };
            while (lockstep.getNextStep() < due && lockstep.step(latch, run))
            {
            }
            const float drawn = ShownAim::ahead(agreed[machine], 0.f, 1.f, lockstep.ownBitsAhead(machine), stepSeconds).angle;
            // A new press: when the key went down, between this frame and the one before.
            if (down && !wasDown[machine])
            {
                const double inSecond = std::fmod(now + 331.7 * static_cast<double>(machine) + 3.1, 1000.0);
                pressedAt[machine] = now - inSecond;
                drawnBefore[machine] = drawn;
                agreedBefore[machine] = agreed[machine];
                drawnAnswered[machine] = agreedAnswered[machine] = false;
                ++answers[machine].presses;
            }
            wasDown[machine] = down;
            if (pressedAt[machine] < 0)
                continue;
            const double waited = now - pressedAt[machine];
            if (!drawnAnswered[machine] && drawn != drawnBefore[machine])
            {
                drawnAnswered[machine] = true;
                ++answers[machine].drawnSeen;
                answers[machine].drawnMean += waited;
                answers[machine].drawnWorst = std::max(answers[machine].drawnWorst, waited);
            }
            if (!agreedAnswered[machine] && agreed[machine] != agreedBefore[machine])
            {
                agreedAnswered[machine] = true;
                ++answers[machine].agreedSeen;
                answers[machine].agreedMean += waited;
                answers[machine].agreedWorst = std::max(answers[machine].agreedWorst, waited);
            }
        }
        for (OnlineSession* session : all)
            session->poll(0);
    }
    for (Answer& answer : answers)
    {
        answer.drawnMean /= std::max(answer.drawnSeen, 1);
        answer.agreedMean /= std::max(answer.agreedSeen, 1);
    }
    host.leave();
    joiner.leave();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
    std::printf("Key to arrow online, a host and a joiner, %d s of play per round trip (ms)\n", seconds);
    std::printf("%-10s %-8s %-7s %-24s %s\n", "round trip", "machine", "presses", "drawn now: mean, worst",
                "agreed steps only: mean, worst");
    for (std::uint32_t roundTrip : {0u, 50u, 150u})
    {
        Answer answers[machines];
        if (!measure(roundTrip, seconds, answers))
        {
            std::printf("%u ms: could not be measured\n", roundTrip);
            return 1;
        }
        for (std::size_t machine = 0; machine < machines; ++machine)
        {
            char drawn[32], agreed[32];
            std::snprintf(drawn, sizeof drawn, "%.1f, %.1f", answers[machine].drawnMean, answers[machine].drawnWorst);
            std::snprintf(agreed, sizeof agreed, "%.1f, %.1f", answers[machine].agreedMean,
                          answers[machine].agreedWorst);
            std::printf("%-10s %-8s %-7d %-24s %s\n", (std::to_string(roundTrip) + " ms").c_str(),
                        machine == 0 ? "host" : "joiner", answers[machine].presses, drawn, agreed);
        }
    }
    return 0;
}
