// A course sent to joiners that lack it, on 127.0.0.1: the host and three joiners poll
// once a frame (1/60 s), as the game's lobbies do, directly and with the joiners behind the
// relay at a round trip of 150 ms to the host, losing 5 % of datagrams each way. Printed
// for each: the time from the first lobby message to every joiner holding the course, and
// the bytes the host sent meanwhile (ENet's headers and acknowledgements included) against
// the course's own.
//
//   build/bench/online/course_transfer_bench [KILOBYTES]      (default 1024)
#include "BenchParty.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace Birdivane;

namespace
{

using Clock = std::chrono::steady_clock;
constexpr std::size_t joinerCount = 3;

SessionSettings settingsFor(std::size_t seat, const CourseFiles& course, std::shared_ptr<std::vector<bool>> held)
{
    SessionSettings settings;
    settings.version = "bench";
    settings.name = "P" + std::to_string(seat + 1);
    for (MatchRecord::Seat& each : settings.seats)
        each.kind = MatchRecord::Seat::Kind::Off;
    settings.seats[seat].kind = MatchRecord::Seat::Kind::Person;
    settings.hasCourse = [seat, held](const std::string&, std::uint64_t) { return seat == 0 || (*held)[seat]; };
    settings.gatherCourse = [course](const std::string&, std::uint64_t, CourseFiles& files, std::string&) {
        files = course;
        return true;
    };
    settings.keepCourse = [seat, held](const std::string&, std::uint64_t, const CourseFiles&) {
        (*held)[seat] = true;
        return std::string();
    };
    return settings;
}

bool measure(std::uint32_t roundTripMs, double loss, const CourseFiles& course)
{
    auto held = std::make_shared<std::vector<bool>>(joinerCount + 1, false);
    std::vector<SessionSettings> joining;
    for (std::size_t seat = 1; seat <= joinerCount; ++seat)
        joining.push_back(settingsFor(seat, course, held));
    BenchParty party;
    if (!party.gather(settingsFor(0, course, held), joining, roundTripMs, loss))
        return false;
    OnlineSession& host = party.host;
    const std::vector<OnlineSession*>& all = party.all;
    const auto frame = [&all] {
        for (OnlineSession* session : all)
            session->poll(0);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    };
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while ((host.getMachines() & 0xe) != 0xe && Clock::now() < deadline)
        frame();
    const std::uint64_t sentBefore = host.getNet().bytesSent();
    const Clock::time_point start = Clock::now();
    host.setCourse("Bench Links", 1);
    while (!host.everyoneHasCourse() && Clock::now() < deadline)
        frame();
    if (!host.everyoneHasCourse())
    {
        std::fprintf(stderr, "the course did not reach every joiner within a minute\n");
        return false;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double sent = static_cast<double>(host.getNet().bytesSent() - sentBefore);
    std::printf("round trip %3u ms, loss %2.0f %%: every joiner ready in %5.2f s; host sent %8.0f kB "
                "(%.2f times the course for each of %zu joiners)\n",
                roundTripMs, loss * 100, seconds, sent / 1024, sent / static_cast<double>(course.totalBytes()) / joinerCount,
                joinerCount);
    for (OnlineSession* session : all)
        session->leave();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const long kilobytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1024;
    if (kilobytes <= 0 || kilobytes > 64 * 1024)
    {
        std::fprintf(stderr, "usage: course_transfer_bench [KILOBYTES, 1 to 65536]\n");
        return 2;
    }
    CourseFiles course;
    course.files.push_back({"bench.tmx", std::string(20 * 1024, 'm')});
    std::string picture(static_cast<std::size_t>(kilobytes) * 1024 - 20 * 1024, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>((i * 2654435761u) >> 13);
    course.files.push_back({"tiles/bench.png", picture});
    std::printf("a course of %ld kB to %zu joiners, every machine polling once a frame\n", kilobytes, joinerCount);
    bool fine = measure(0, 0.0, course);
    fine = measure(150, 0.05, course) && fine;
    return fine ? 0 : 1;
}
