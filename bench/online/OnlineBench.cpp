// Online benchmark on 127.0.0.1: four machines, a seat each, play a stand-in match in real
// time (a step every 1/120 s) for a while, directly and with the joiners behind the relay
// at round trips of 50 and 150 ms to the host, their inputs sent every step, every second
// step or every fourth. Printed for each: the bytes per second each machine sends and
// receives (ENet's headers and acknowledgements included; goal: at most 4 kB/s), the input
// delay chosen, and the delay from a let-go to the step the shot leaves in, on the
// shooter's machine and on the others, in steps. The aim is half the round trip plus two
// steps, where two joiners' round trip runs through the host: twice a joiner's.
//
//   build/bench/online/online_bench [SECONDS]      (default 20 s of play per round trip)
#include "BenchParty.hpp"
#include "BenchSession.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace Birdivane;
using BenchSession::pollAll;
using BenchSession::settingsFor;

namespace
{

using Clock = std::chrono::steady_clock;
constexpr double stepMs = 1000.0 / 120.0;
constexpr std::size_t machines = 4;

// A busy player: turns, rests, charges for half a second and lets go, every second, each
// seat at its own moment; five changes a second.
std::uint8_t busyBits(std::size_t seat, std::uint32_t step)
{
    const std::uint32_t at = (step + 29 * static_cast<std::uint32_t>(seat)) % 120;
    if (at < 20)
        return MatchRecord::turnLeft;
    if (at < 30)
        return 0;
    if (at < 90)
        return MatchRecord::shoot;
    return at == 90 ? MatchRecord::shootLetGo : 0;
}

std::array<std::uint8_t, MatchRecord::maxSeats> busySeats(std::uint32_t step)
{
    std::array<std::uint8_t, MatchRecord::maxSeats> bits{};
    for (std::size_t seat = 0; seat < bits.size(); ++seat)
        bits[seat] = busyBits(seat, step);
    return bits;
}

struct Figures
{
    double sentPerSecond[machines] = {};
    double receivedPerSecond[machines] = {};
    int delay = 0;
    double shooterSteps = 0, othersSteps = 0, othersWorstSteps = 0;
};

bool measure(std::uint32_t roundTripMs, std::uint8_t sendEvery, int seconds, Figures& figures)
{
    SessionSettings hosting = settingsFor(0);
    hosting.sendEvery = sendEvery;
    std::vector<SessionSettings> joining;
    for (std::size_t seat = 1; seat < machines; ++seat)
        joining.push_back(settingsFor(seat));
    BenchParty party;
    if (!party.gather(hosting, joining, roundTripMs))
        return false;
    OnlineSession& host = party.host;
    host.setCourse("bench.tmx", 1);
    const std::vector<OnlineSession*>& all = party.all;
    if (!BenchSession::start(host, all))
        return false;

    std::uint64_t sentBefore[machines], receivedBefore[machines];
    for (std::size_t machine = 0; machine < machines; ++machine)
    {
        sentBefore[machine] = all[machine]->getNet().bytesSent();
        receivedBefore[machine] = all[machine]->getNet().bytesReceived();
    }
    const std::uint32_t lastStep = static_cast<std::uint32_t>(seconds * 120);
    std::vector<std::vector<double>> ranAt(machines, std::vector<double>(lastStep + 1, -1));
    const Clock::time_point begin = Clock::now();
    auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); };
    const StepFunction run = [](const StepInput&) { return std::optional<std::uint64_t>(); };
    // Frames of one step each, as the game's at 120 Hz: the steps due, then one poll.
    bool done = false;
    for (std::uint32_t frame = 1; !done && elapsedMs() < seconds * 3000.0; ++frame)
    {
        std::this_thread::sleep_until(begin + std::chrono::microseconds(static_cast<long>(frame * stepMs * 1000)));
        const std::uint32_t due = std::min(lastStep + 1, static_cast<std::uint32_t>(elapsedMs() / stepMs) + 1);
        done = true;
        for (std::size_t machine = 0; machine < machines; ++machine)
        {
            Lockstep& lockstep = *all[machine]->getLockstep();
            while (lockstep.getNextStep() < due)
            {
                const std::uint32_t step = lockstep.getNextStep();
                if (!lockstep.step(busySeats(step), run))
                    break;
                ranAt[machine][step] = elapsedMs();
            }
            done = done && lockstep.getNextStep() > lastStep;
        }
        pollAll(all);
    }
    const double playedSeconds = elapsedMs() / 1000.0;
    for (std::size_t machine = 0; machine < machines; ++machine)
    {
        figures.sentPerSecond[machine] = (all[machine]->getNet().bytesSent() - sentBefore[machine]) / playedSeconds;
        figures.receivedPerSecond[machine] =
            (all[machine]->getNet().bytesReceived() - receivedBefore[machine]) / playedSeconds;
    }
    const std::uint8_t delay = host.getLockstep()->getDelay();
    figures.delay = delay;
    // Each let-go is read by its seat's machine at one step and leaves delay steps later.
    double shooter = 0, others = 0, worst = 0;
    int shots = 0, seen = 0;
    for (std::uint32_t step = 0; step + delay <= lastStep; ++step)
        for (std::size_t seat = 0; seat < machines; ++seat)
        {
            if (busyBits(seat, step) != MatchRecord::shootLetGo || ranAt[seat][step] < 0)
                continue;
            const double letGo = ranAt[seat][step];
            for (std::size_t machine = 0; machine < machines; ++machine)
            {
                const double leaves = ranAt[machine][step + delay];
                if (leaves < 0)
                    continue;
                const double steps = (leaves - letGo) / stepMs;
                if (machine == seat)
                {
                    shooter += steps;
                    ++shots;
                }
                else
                {
                    others += steps;
                    worst = std::max(worst, steps);
                    ++seen;
                }
            }
        }
    figures.shooterSteps = shots ? shooter / shots : 0;
    figures.othersSteps = seen ? others / seen : 0;
    figures.othersWorstSteps = worst;
    for (OnlineSession* session : all)
        session->leave();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("Online, four machines with a seat each, %d s of busy play per case\n", seconds);
    std::printf("%-10s %-5s %-30s %-30s %-6s %-34s %s\n", "round trip", "send", "sent B/s (host, joiners)",
                "received B/s (host, joiners)", "delay", "let-go to leaving (steps)", "aim (steps)");
    for (std::uint32_t roundTrip : {0u, 50u, 150u})
        for (std::uint8_t sendEvery : {1, 2, 4, 5, 6})
    {
        Figures figures;
        if (!measure(roundTrip, sendEvery, seconds, figures))
        {
            std::printf("%u ms: could not be measured\n", roundTrip);
            return 1;
        }
        char sent[64], received[64], leaving[64];
        std::snprintf(sent, sizeof sent, "%.0f, %.0f %.0f %.0f", figures.sentPerSecond[0], figures.sentPerSecond[1],
                      figures.sentPerSecond[2], figures.sentPerSecond[3]);
        std::snprintf(received, sizeof received, "%.0f, %.0f %.0f %.0f", figures.receivedPerSecond[0],
                      figures.receivedPerSecond[1], figures.receivedPerSecond[2], figures.receivedPerSecond[3]);
        std::snprintf(leaving, sizeof leaving, "own %.1f, others %.1f (max %.1f)", figures.shooterSteps,
                      figures.othersSteps, figures.othersWorstSteps);
        const std::string every = "/" + std::to_string(sendEvery);
        std::printf("%-10s %-5s %-30s %-30s %-6d %-34s %.1f\n", (std::to_string(roundTrip) + " ms").c_str(),
                    every.c_str(), sent, received, figures.delay, leaving, roundTrip / stepMs + 2);
    }
    return 0;
}
