#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace Birdivane
{

class Ipv6Bridge;

// One machine's end of ENet: the host listens on the port it is told, a joiner connects
// to the address it is given, and nothing else is sent anywhere. Messages go on one
// reliable, ordered channel. Other machines are links, numbered as they connect; ENet's
// own bounds hold what a link may send (no message over NetLimits::message, no link
// holding more than a little unread), and a link silent for three seconds is dropped.
// A listening host keeps strangers from holding its door: handshakes not finished within
// a second are forgotten, and when too many are open at once (in all, or from one
// address) a new one pushes out the oldest of the address holding the most, so a flood of
// half-open connections never keeps a real joiner out.
// ENet speaks IPv4 only: a host listening on every address (or the loopback) also listens
// on IPv6 through a bridge on the same port, and a joiner whose host has only an IPv6 address reaches it
// through one (see Ipv6Bridge).
class NetHost
{
public:
    // Something that happened on a link.
    struct Event
    {
        enum class Type
        {
            Connected,
            Received,
            Disconnected
        };
        Type type = Type::Received;
        std::uint32_t link = 0;
        std::vector<unsigned char> bytes; // Received only
    };

    // How long a link may be silent before it counts as gone.
    static constexpr std::uint32_t silenceMs = 3000;

    // How long a listening host waits for a stranger to finish its handshake, and how many
    // unfinished handshakes it keeps at once, in all and from one address.
    static constexpr std::uint32_t handshakeMs = 1000;
    static constexpr std::size_t mostHandshakes = 1024;
    static constexpr std::size_t mostHandshakesPerAddress = 256;

    NetHost();
    ~NetHost();
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    // Listens on address:port for at most links joiners (port 0: one the system picks);
    // false with the reason when it cannot. On "0.0.0.0" it listens on every IPv6 address
    // too, on "127.0.0.1" on [::1], when the machine has IPv6.
    bool listen(const std::string& address, std::uint16_t port, std::size_t links, std::string& fault);

    // Starts connecting to address:port, the address a name, an IPv4 or an IPv6 address
    // (a name's IPv4 address first); the link's Connected (or Disconnected) event tells
    // how it went. False with the reason when the address is unknown. A name is looked up
    // here, which may take a moment.
    bool connect(const std::string& address, std::uint16_t port, std::string& fault);

    // Sends what is queued and gathers what happened, waiting at most waitMs for the first
    // event; at most a few hundred events a call, so a flood cannot hold the caller.
    void service(std::vector<Event>& events, std::uint32_t waitMs);

    // Queues a message to a link; false when the link is unknown.
    bool send(std::uint32_t link, const std::vector<unsigned char>& bytes);

    // Sends what is queued now.
    void flush();

    // Whether a link is open (connecting or connected, not closed by this machine).
    bool has(std::uint32_t link) const { return links.count(link) > 0; }

    // Closes a link politely (it is told) and forgets it.
    void disconnect(std::uint32_t link);

    // The link's smoothed round trip in milliseconds (0 for an unknown link).
    std::uint32_t roundTripMs(std::uint32_t link) const;

    // The port this machine listens on or sends from.
    std::uint16_t port() const;

    // Whether a listening host is reached on IPv6 too.
    bool listensOnIpv6() const { return bridge != nullptr; }

    // Bytes ENet sent and received so far, its own headers and acknowledgements included.
    std::uint64_t bytesSent() const { return sent; }
    std::uint64_t bytesReceived() const { return received; }

    // Unfinished handshakes a listening host gave up on: timed out, or pushed out by newer
    // ones; and connections refused because every link was taken.
    std::uint64_t handshakesDropped() const { return handshakesGivenUp; }

private:
    // When a stranger's handshake was first seen, and in which order.
    struct Opening
    {
        std::uint64_t order = 0;
        std::uint64_t sinceMs = 0;
    };

    void tally();
    static int interceptOf(_ENetHost* host, _ENetEvent* event);
    void admitStranger();
    void noteOpenings(std::uint64_t now);
    void expireOpenings(std::uint64_t now);

    std::size_t mostLinks = 0;
    std::vector<Opening> openings; // by peer, for a listening host
    std::uint64_t openingsSeen = 0;
    std::uint64_t handshakesGivenUp = 0;

    std::unique_ptr<Ipv6Bridge> bridge;
    _ENetHost* host = nullptr;
    std::map<std::uint32_t, _ENetPeer*> links;
    std::uint32_t nextLink = 1;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};

} // namespace Birdivane
