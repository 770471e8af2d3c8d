#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include <netinet/in.h>

namespace Birdivane
{

// Carries an ENet host's datagrams between IPv6 and the IPv4 loopback, as ENet itself
// speaks only IPv4. A joiner's ENet sends to a loopback port of the bridge, which passes
// every datagram on to the host's IPv6 address and back. A host's bridge listens on
// [::]:port or [::1]:port (IPv6 only, beside ENet's IPv4 socket on the same port) and gives each IPv6
// machine a loopback socket of its own towards ENet, so ENet tells the machines apart by
// their loopback ports. The datagrams are carried on a thread of the bridge, so nothing
// waits for the game's frames.
class Ipv6Bridge
{
public:
    // IPv6 machines a host's bridge keeps at once; past it, the longest silent gives way.
    static constexpr std::size_t mostMachines = 256;

    // How long an IPv6 machine may be silent before the host's bridge forgets it.
    static constexpr std::uint32_t forgetMs = 10000;

    Ipv6Bridge() = default;
    ~Ipv6Bridge();
    Ipv6Bridge(const Ipv6Bridge&) = delete;
    Ipv6Bridge& operator=(const Ipv6Bridge&) = delete;

    // For a joiner: carries datagrams from a loopback port (loopbackPort()) to host and
    // back; false with the reason when it cannot.
    bool towards(const sockaddr_in6& host, std::string& fault);

    // For a host whose ENet listens on the port: listens on [at]:port ([::] or [::1]) and
    // hands what IPv6 machines send to ENet at 127.0.0.1:port; false with the reason when
    // it cannot (no IPv6 on this machine, or the port taken).
    bool listen(const in6_addr& at, std::uint16_t port, std::string& fault);

    // The loopback port a joiner's ENet sends to.
    std::uint16_t loopbackPort() const { return loopback; }

private:
    void carryForJoiner();
    void carryForHost();

    int outside = -1; // the IPv6 socket
    int inside = -1;  // a joiner's loopback socket
    sockaddr_in6 far{};
    std::uint16_t loopback = 0;
    std::uint16_t enetPort = 0;
    std::atomic<bool> stopping{false};
    std::thread carrier;
};

} // namespace Birdivane
