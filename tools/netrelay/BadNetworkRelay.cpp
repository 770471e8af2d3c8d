#include "tools/netrelay/BadNetworkRelay.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

namespace Birdivane
{

namespace
{

using Clock = std::chrono::steady_clock;

// Larger datagrams than ENet ever sends are cut off at this size.
constexpr std::size_t largestDatagram = 4096;

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A socket bound to 127.0.0.1:port, not blocking; -1 when it cannot be made.
int openSocket(std::uint16_t port)
{
    const int made = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (made < 0)
        return -1;
    const sockaddr_in address = loopback(port);
    if (::bind(made, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(made);
        return -1;
    }
    return made;
}

// A datagram waiting to be sent: from which socket, to which loopback port.
struct Held
{
    int from = -1;
    std::uint16_t to = 0;
    std::vector<unsigned char> bytes;
};

} // namespace

BadNetworkRelay::BadNetworkRelay(const Settings& settings) : settings(settings) {}

BadNetworkRelay::~BadNetworkRelay()
{
    stop();
}

bool BadNetworkRelay::start(std::uint16_t port, std::string& fault)
{
    if (running)
        return true;
    socket = openSocket(port);
    if (socket < 0)
    {
        fault = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size);
    listening = ntohs(bound.sin_port);
    running = true;
    worker = std::thread([this] { run(); });
    return true;
}

void BadNetworkRelay::stop()
{
    if (running.exchange(false) && worker.joinable())
        worker.join();
    if (socket >= 0)
        ::close(socket);
    socket = -1;
}

BadNetworkRelay::Counts BadNetworkRelay::counts() const
{
    return {passed.load(), lost.load(), duplicated.load(), reordered.load(), overflowed.load()};
}

void BadNetworkRelay::run()
{
    std::mt19937_64 dice(settings.seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    auto lateness = [&] {
        const std::uint32_t jitter =
            settings.jitterMs == 0 ? 0 : static_cast<std::uint32_t>(dice() % (settings.jitterMs + 1));
        return std::chrono::milliseconds(settings.delayMs + jitter);
    };
    // Each client (by its port) has a socket of its own towards the target, so the target
    // sees the clients apart; answers on it go back to that client.
    std::map<std::uint16_t, int> upstream;
    std::map<int, std::uint16_t> clientOf;
    std::multimap<Clock::time_point, Held> held;
    std::vector<unsigned char> buffer(largestDatagram);

    auto hold = [&](int from, std::uint16_t to, const unsigned char* bytes, std::size_t size) {
        if (chance(dice) < settings.loss)
        {
            ++lost;
            return;
        }
        const int copies = chance(dice) < settings.duplicate ? 2 : 1;
        duplicated += copies - 1;
        for (int copy = 0; copy < copies; ++copy)
        {
            if (held.size() >= settings.mostHeld)
            {
                ++overflowed;
                return;
            }
            Clock::time_point due = Clock::now() + lateness();
            if (chance(dice) < settings.reorder)
            {
                ++reordered;
                due += lateness();
            }
            held.emplace(due, Held{from, to, std::vector<unsigned char>(bytes, bytes + size)});
        }
    };

    while (running)
    {
        std::vector<pollfd> watched{{socket, POLLIN, 0}};
        for (const auto& up : upstream)
            watched.push_back({up.second, POLLIN, 0});
        int waitMs = 5;
        if (!held.empty())
        {
            const auto until = std::chrono::duration_cast<std::chrono::milliseconds>(held.begin()->first - Clock::now());
            waitMs = static_cast<int>(std::clamp<long long>(until.count(), 0, 5));
        }
        ::poll(watched.data(), watched.size(), waitMs);
        for (const pollfd& watch : watched)
        {
            if (!(watch.revents & POLLIN))
                continue;
            // A bounded number of reads per socket per turn, so one flooding side cannot
            // starve the other.
            for (int reads = 0; reads < 64; ++reads)
            {
                sockaddr_in sender{};
                socklen_t size = sizeof sender;
                const ssize_t got = ::recvfrom(watch.fd, buffer.data(), buffer.size(), 0,
                                               reinterpret_cast<sockaddr*>(&sender), &size);
                if (got < 0)
                    break;
                if (watch.fd == socket)
                {
                    // Only the loopback's own machines are relayed.
                    if (sender.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
                        continue;
                    const std::uint16_t client = ntohs(sender.sin_port);
                    auto up = upstream.find(client);
                    if (up == upstream.end())
                    {
                        if (upstream.size() >= settings.mostClients)
                            continue;
                        const int made = openSocket(0);
                        if (made < 0)
                            continue;
                        up = upstream.emplace(client, made).first;
                        clientOf[made] = client;
                    }
                    hold(up->second, settings.target, buffer.data(), static_cast<std::size_t>(got));
                }
                else
                    hold(socket, clientOf[watch.fd], buffer.data(), static_cast<std::size_t>(got));
            }
        }
        const Clock::time_point now = Clock::now();
        while (!held.empty() && held.begin()->first <= now)
        {
            const Held& next = held.begin()->second;
            const sockaddr_in to = loopback(next.to);
            ::sendto(next.from, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
            ++passed;
            held.erase(held.begin());
        }
    }
    for (const auto& up : upstream)
        ::close(up.second);
}

} // namespace Birdivane
