/*
 * Relays UDP datagrams between an outside IPv6 socket and loopback sockets, on a thread that
 * towards() or listen() starts as its last act. A joiner's loop learns ENet's address from what
 * ENet sends; a host's loop knows the port and keeps a table of passages, one for each sending
 * address and port. That table is local to the thread and needs no lock. An object takes one
 * successful call of either method, as assigning over a running thread ends the program. Sockets
 * left by a failed call stay open until the destructor.
 */
#include "game/online/Ipv6Bridge.hpp"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <vector>

namespace Birdivane
{

namespace
{

// The largest datagram carried: ENet never sends more than its MTU, far below this.
constexpr std::size_t largestDatagram = 4096;

// Datagrams taken from one socket in a row, so a flood on one cannot starve the others.
constexpr int mostInARow = 256;

// How often the carrier looks whether it should stop.
constexpr int stopCheckMs = 50;

// Steady time does not jump when the system's date is changed, so the silence measured from it
// stays true.
std::uint64_t nowMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

sockaddr_in loopbackAt(std::uint16_t port)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(port);
    return at;
}

// A UDP socket on the IPv4 loopback (port 0: one the system picks); -1 when none opens.
int openLoopback(std::uint16_t port)
{
    // Both carriers read until recv returns -1; on a blocking socket that last read would wait and
    // hold up the other sockets.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_in at = loopbackAt(port);
    if (socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

// Finds the port the system picked for a bind to port 0. A result of 0 means failure.
std::uint16_t portOf(int socket)
{
    sockaddr_in at{};
    socklen_t length = sizeof at;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&at), &length) != 0)
        return 0;
    return ntohs(at.sin_port);
}

// The port counts too: two players behind one address, on ports 4000 and 4001, get a passage each.
bool sameMachine(const sockaddr_in6& a, const sockaddr_in6& b)
{
    return a.sin6_port == b.sin6_port && std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
}

// An IPv6 machine's way into a host's ENet.
struct Passage
{
    sockaddr_in6 from{};
    int socket = -1; // on the loopback, connected to ENet
    // When the IPv6 side last sent something; ENet's answers do not renew it.
    std::uint64_t heardMs = 0;
};

} // namespace

Ipv6Bridge::~Ipv6Bridge()
{
    // The order matters: the carrier uses both sockets until it ends, so they are closed only
    // after the join. An idle carrier notices the stop within about stopCheckMs. After a failed or
    // missing start there is no thread to join.
    stopping = true;
    if (carrier.joinable())
        carrier.join();
    if (outside >= 0)
        ::close(outside);
    if (inside >= 0)
        ::close(inside);
}

bool Ipv6Bridge::towards(const sockaddr_in6& host, std::string& fault)
{
    outside = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Connecting a UDP socket sends nothing. It fixes the peer, so recv yields only this host's
    // datagrams and send needs no address.
    if (outside < 0 || ::connect(outside, reinterpret_cast<const sockaddr*>(&host), sizeof host) != 0)
    {
        fault = "this machine cannot reach IPv6 addresses";
        return false;
    }
    inside = openLoopback(0);
    // Port 0 covers both failures, no socket and no readable port, so one test below is enough.
    loopback = inside >= 0 ? portOf(inside) : 0;
    if (loopback == 0)
    {
        fault = "cannot open a network port";
        return false;
    }
    far = host;
    // Started last, since the thread reads the sockets without a lock.
    carrier = std::thread([this] { carryForJoiner(); });
    return true;
}

bool Ipv6Bridge::listen(const in6_addr& on, std::uint16_t port, std::string& fault)
{
    outside = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int only = 1;
    sockaddr_in6 at{};
    at.sin6_family = AF_INET6;
    at.sin6_addr = on;
    at.sin6_port = htons(port);
    // IPV6_V6ONLY must be set before bind; otherwise a socket on [::] would claim the IPv4 port as
    // well and clash with ENet's own.
    if (outside < 0 || ::setsockopt(outside, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only) != 0 ||
        ::bind(outside, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0)
    {
        fault = "cannot listen on IPv6 port " + std::to_string(port);
        return false;
    }
    enetPort = port;
    carrier = std::thread([this] { carryForHost(); });
    return true;
}

// Each pass waits for either socket, then empties host to ENet and ENet to host, up to mostInARow
// datagrams each way. What the host sends before ENet has spoken is read and dropped.
void Ipv6Bridge::carryForJoiner()
{
    std::vector<unsigned char> datagram(largestDatagram);
    sockaddr_in enet{};
    bool enetKnown = false;
    // One last pass after the stop is asked carries ENet's goodbye.
    for (bool last = false; !last;)
    {
        // Read once at the top, so a stop asked for during a pass still gets one full pass after
        // it, with a poll that does not wait.
        last = stopping;
        pollfd watched[2] = {{outside, POLLIN, 0}, {inside, POLLIN, 0}};
        if (::poll(watched, 2, last ? 0 : stopCheckMs) <= 0)
            continue;
        // From the host: only once ENet has spoken, so its port is known.
        for (ssize_t got = 0, taken = 0;
             taken < mostInARow && (got = ::recv(outside, datagram.data(), datagram.size(), 0)) >= 0; ++taken)
            if (enetKnown)
                ::sendto(inside, datagram.data(), static_cast<std::size_t>(got), 0,
                         reinterpret_cast<const sockaddr*>(&enet), sizeof enet);
        // From ENet: only from this machine's loopback.
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // An empty datagram gives 0 and is carried like others; -1 ends the row. length is set
        // back each time because recvfrom overwrites it.
        for (ssize_t got = 0, taken = 0;
             taken < mostInARow && (got = ::recvfrom(inside, datagram.data(), datagram.size(), 0,
                                                     reinterpret_cast<sockaddr*>(&from), &length)) >= 0;
             ++taken, length = sizeof from)
        {
            if (from.sin_family != AF_INET || from.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
                continue;
            // Taken anew from each datagram, so the answers follow ENet if its port changes.
            enet = from;
            enetKnown = true;
            ::send(outside, datagram.data(), static_cast<std::size_t>(got), 0);
        }
    }
}

// Each pass forgets silent machines, carries ENet's answers out, then carries arrivals in, opening
// a passage for an unknown sender. The answers need no address lookup, as the passage they come
// through names the machine.
void Ipv6Bridge::carryForHost()
{
    std::vector<unsigned char> datagram(largestDatagram);
    std::vector<Passage> passages;
    std::vector<pollfd> watched;
    const sockaddr_in enet = loopbackAt(enetPort);
    const auto close = [&passages](std::size_t at)
    {
        ::close(passages[at].socket);
        passages.erase(passages.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (bool last = false; !last;)
    {
        last = stopping;
        watched.assign(1, {outside, POLLIN, 0});
        for (const Passage& passage : passages)
            watched.push_back({passage.socket, POLLIN, 0});
        const int ready = ::poll(watched.data(), watched.size(), last ? 0 : stopCheckMs);
        const std::uint64_t now = nowMs();
        // Runs even when nothing arrived, so silent machines go on a quiet network too. Walking
        // backwards keeps the erase from shifting entries not yet seen. A machine last heard at
        // 5000 goes at 15000.
        for (std::size_t at = passages.size(); at-- > 0;)
            if (now - passages[at].heardMs >= forgetMs)
                close(at);
        if (ready <= 0)
            continue;
        // ENet's answers, each to its machine.
        for (const Passage& passage : passages)
            for (ssize_t got = 0, taken = 0;
                 taken < mostInARow && (got = ::recv(passage.socket, datagram.data(), datagram.size(), 0)) >= 0;
                 ++taken)
                ::sendto(outside, datagram.data(), static_cast<std::size_t>(got), 0,
                         reinterpret_cast<const sockaddr*>(&passage.from), sizeof passage.from);
        sockaddr_in6 from{};
        socklen_t length = sizeof from;
        for (ssize_t got = 0, taken = 0;
             taken < mostInARow && (got = ::recvfrom(outside, datagram.data(), datagram.size(), 0,
                                                     reinterpret_cast<sockaddr*>(&from), &length)) >= 0;
             ++taken, length = sizeof from)
        {
            std::size_t at = 0;
            while (at < passages.size() && !sameMachine(passages[at].from, from))
                ++at;
            if (at == passages.size())
            {
                if (passages.size() >= mostMachines)
                {
                    std::size_t quietest = 0;
                    for (std::size_t other = 1; other < passages.size(); ++other)
                        if (passages[other].heardMs < passages[quietest].heardMs)
                            quietest = other;
                    close(quietest);
                    // The erase moved the later entries down, so the new passage goes at the end:
                    // with 256 kept, index 255.
                    at = passages.size();
                }
                Passage passage;
                passage.from = from;
                passage.socket = openLoopback(0);
                // Connected to ENet, the socket takes answers from ENet alone. If this fails only
                // the one datagram is lost, and the sender's next one tries again.
                if (passage.socket < 0 ||
                    ::connect(passage.socket, reinterpret_cast<const sockaddr*>(&enet), sizeof enet) != 0)
                {
                    if (passage.socket >= 0)
                        ::close(passage.socket);
                    continue;
                }
                passages.push_back(passage);
            }
            passages[at].heardMs = now;
            ::send(passages[at].socket, datagram.data(), static_cast<std::size_t>(got), 0);
        }
    }
    // The passages belong to this thread; the outside socket is left to the destructor.
    for (const Passage& passage : passages)
        ::close(passage.socket);
}

} // namespace Birdivane
