#include "game/online/NetHost.hpp"

#include "game/online/Ipv6Bridge.hpp"
#include "game/online/NetLimits.hpp"

#include <enet/enet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>

namespace Birdivane
{

namespace
{

// ENet is set up once for however many hosts a process has (tests run several).
std::mutex libraryLock;
int libraryUsers = 0;

bool useLibrary()
{
    std::lock_guard<std::mutex> lock(libraryLock);
    if (libraryUsers == 0 && enet_initialize() != 0)
        return false;
    ++libraryUsers;
    return true;
}

void leaveLibrary()
{
    std::lock_guard<std::mutex> lock(libraryLock);
    if (--libraryUsers == 0)
        enet_deinitialize();
}

// What one link may have waiting in ENet, fragments of unfinished messages included.
constexpr std::size_t mostWaiting = 256 * 1024;

// Most events taken in one service call.
constexpr int mostEvents = 512;

std::uint32_t linkOf(ENetPeer* peer)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data));
}

std::uint64_t nowMs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The host being serviced on this thread: ENet's intercept callback carries no pointer of
// ours.
thread_local NetHost* serving = nullptr;

// A stranger's half-finished handshake: ENet made it a peer on its CONNECT, and it has not
// answered the host's reply yet.
bool halfOpen(const ENetPeer& peer)
{
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
}

// Where a host is: an IPv4 address ENet can send to, else an IPv6 one for a bridge.
struct Found
{
    bool ipv4 = false;
    ENetAddress v4{};
    bool ipv6 = false;
    sockaddr_in6 v6{};
};

bool lookUp(const std::string& address, Found& found)
{
    addrinfo wanted{};
    wanted.ai_family = AF_UNSPEC;
    wanted.ai_socktype = SOCK_DGRAM;
    addrinfo* answers = nullptr;
    if (::getaddrinfo(address.c_str(), nullptr, &wanted, &answers) != 0)
        return false;
    for (const addrinfo* at = answers; at; at = at->ai_next)
        if (at->ai_family == AF_INET && !found.ipv4)
        {
            found.ipv4 = true;
            found.v4.host = reinterpret_cast<const sockaddr_in*>(at->ai_addr)->sin_addr.s_addr;
        }
        else if (at->ai_family == AF_INET6 && !found.ipv6)
        {
            found.ipv6 = true;
            std::memcpy(&found.v6, at->ai_addr, sizeof found.v6);
        }
    ::freeaddrinfo(answers);
    return found.ipv4 || found.ipv6;
}

// Room in ENet beside the links and the handshakes, for links ENet is still closing.
constexpr std::size_t closingRoom = 8;

} // namespace

NetHost::NetHost()
{
    if (!useLibrary())
        nextLink = 0;
}

NetHost::~NetHost()
{
    if (host)
    {
        for (const auto& link : links)
            enet_peer_disconnect_now(link.second, 0);
        enet_host_destroy(host);
    }
    if (nextLink != 0)
        leaveLibrary();
}

bool NetHost::listen(const std::string& address, std::uint16_t port, std::size_t joiners, std::string& fault)
{
    ENetAddress at;
    if (nextLink == 0 || host || enet_address_set_host_ip(&at, address.c_str()) != 0)
    {
        fault = "cannot listen on " + address;
        return false;
    }
    at.port = port;
    const std::size_t peers = joiners + mostHandshakes + closingRoom;
    host = enet_host_create(&at, peers, 1, 0, 0);
    if (!host)
    {
        fault = "cannot listen on " + address + ":" + std::to_string(port) + " (is the port in use?)";
        return false;
    }
    host->maximumPacketSize = NetLimits::message;
    host->maximumWaitingData = mostWaiting;
    host->intercept = &NetHost::interceptOf;
    if (address == "0.0.0.0" || address == "127.0.0.1")
    {
        // A machine without IPv6 (or whose IPv6 port is taken) still hosts on IPv4.
        bridge = std::make_unique<Ipv6Bridge>();
        std::string noIpv6;
        if (!bridge->listen(address == "0.0.0.0" ? in6addr_any : in6addr_loopback, host->address.port, noIpv6))
            bridge.reset();
    }
    mostLinks = joiners;
    openings.assign(peers, Opening{});
    return true;
}

bool NetHost::connect(const std::string& address, std::uint16_t port, std::string& fault)
{
    Found found;
    if (nextLink == 0 || host || !lookUp(address, found))
    {
        fault = "cannot find " + address;
        return false;
    }
    ENetAddress to = found.v4;
    if (!found.ipv4)
    {
        found.v6.sin6_port = htons(port);
        bridge = std::make_unique<Ipv6Bridge>();
        if (!bridge->towards(found.v6, fault))
        {
            bridge.reset();
            return false;
        }
        to.host = htonl(INADDR_LOOPBACK);
        port = bridge->loopbackPort();
    }
    to.port = port;
    host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host)
    {
        fault = "cannot open a network port";
        return false;
    }
    host->maximumPacketSize = NetLimits::message;
    host->maximumWaitingData = mostWaiting;
    ENetPeer* peer = enet_host_connect(host, &to, 1, 0);
    if (!peer)
    {
        fault = "cannot connect to " + address;
        return false;
    }
    enet_peer_timeout(peer, 32, silenceMs, silenceMs);
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(nextLink));
    links[nextLink++] = peer;
    return true;
}

void NetHost::service(std::vector<Event>& events, std::uint32_t waitMs)
{
    if (!host)
        return;
    expireOpenings(nowMs());
    ENetEvent event;
    serving = this;
    int result = enet_host_service(host, &event, waitMs);
    serving = nullptr;
    for (int taken = 1; result > 0; ++taken)
    {
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            if (!event.peer->data && !openings.empty() && links.size() >= mostLinks)
            {
                // Every link is taken: a stranger that finished its handshake is told no.
                enet_peer_disconnect_now(event.peer, 0);
                ++handshakesGivenUp;
                break;
            }
            if (!event.peer->data)
            {
                enet_peer_timeout(event.peer, 32, silenceMs, silenceMs);
                event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(nextLink));
                links[nextLink++] = event.peer;
            }
            events.push_back({Event::Type::Connected, linkOf(event.peer), {}});
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (event.peer->data)
                events.push_back({Event::Type::Received, linkOf(event.peer),
                                  std::vector<unsigned char>(event.packet->data,
                                                             event.packet->data + event.packet->dataLength)});
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (event.peer->data)
            {
                links.erase(linkOf(event.peer));
                events.push_back({Event::Type::Disconnected, linkOf(event.peer), {}});
                event.peer->data = nullptr;
            }
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
        // Counted before the next is taken: an event taken is an event handled (a packet
        // left in it would never be freed).
        if (taken >= mostEvents)
            break;
        result = enet_host_check_events(host, &event);
    }
    expireOpenings(nowMs());
    tally();
}

int NetHost::interceptOf(_ENetHost* host, _ENetEvent* event)
{
    (void)event;
    // Only a datagram addressed to no peer can open a handshake; the rest are ENet's.
    if (serving && serving->host == host && host->receivedDataLength >= sizeof(enet_uint16))
    {
        enet_uint16 peerId = 0;
        std::memcpy(&peerId, host->receivedData, sizeof peerId);
        peerId = ENET_NET_TO_HOST_16(peerId);
        peerId &= static_cast<enet_uint16>(~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
        if (peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID)
            serving->admitStranger();
    }
    return 0;
}

void NetHost::noteOpenings(std::uint64_t now)
{
    for (std::size_t index = 0; index < openings.size(); ++index)
    {
        Opening& opening = openings[index];
        if (!halfOpen(host->peers[index]))
            opening = Opening{};
        else if (opening.order == 0)
            opening = Opening{++openingsSeen, now};
    }
}

void NetHost::admitStranger()
{
    // Makes room before ENet reads the datagram, which may be a CONNECT wanting a peer.
    const std::uint64_t now = nowMs();
    noteOpenings(now);
    const enet_uint32 from = host->receivedAddress.host;
    std::map<enet_uint32, std::size_t> perAddress;
    std::size_t open = 0;
    std::size_t free = 0;
    for (std::size_t index = 0; index < openings.size(); ++index)
    {
        const ENetPeer& peer = host->peers[index];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED)
            ++free;
        else if (halfOpen(peer))
        {
            ++open;
            ++perAddress[peer.address.host];
        }
    }
    // Over its own bound, an address gives way itself; with every place taken, the address
    // holding the most does (a flood from one place pushes out its own), and among
    // addresses holding as many, the oldest handshake of them goes.
    const bool full = open >= mostHandshakes || free == 0;
    std::size_t crowding = perAddress[from];
    if (!full && crowding < mostHandshakesPerAddress)
        return;
    if (full)
        for (const auto& address : perAddress)
            crowding = std::max(crowding, address.second);
    std::size_t oldest = openings.size();
    for (std::size_t index = 0; index < openings.size(); ++index)
    {
        const ENetPeer& peer = host->peers[index];
        if (!halfOpen(peer) || (oldest < openings.size() && openings[index].order >= openings[oldest].order))
            continue;
        if (full ? perAddress[peer.address.host] == crowding : peer.address.host == from)
            oldest = index;
    }
    if (oldest == openings.size())
        return;
    enet_peer_reset(&host->peers[oldest]);
    openings[oldest] = Opening{};
    ++handshakesGivenUp;
}

void NetHost::expireOpenings(std::uint64_t now)
{
    if (openings.empty())
        return;
    noteOpenings(now);
    for (std::size_t index = 0; index < openings.size(); ++index)
        if (openings[index].order != 0 && now - openings[index].sinceMs >= handshakeMs)
        {
            enet_peer_reset(&host->peers[index]);
            openings[index] = Opening{};
            ++handshakesGivenUp;
        }
}

bool NetHost::send(std::uint32_t link, const std::vector<unsigned char>& bytes)
{
    const auto found = links.find(link);
    if (found == links.end() || found->second->state != ENET_PEER_STATE_CONNECTED)
        return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet)
        return false;
    if (enet_peer_send(found->second, 0, packet) != 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void NetHost::flush()
{
    if (host)
    {
        enet_host_flush(host);
        tally();
    }
}

void NetHost::disconnect(std::uint32_t link)
{
    const auto found = links.find(link);
    if (found == links.end())
        return;
    found->second->data = nullptr;
    enet_peer_disconnect_later(found->second, 0);
    links.erase(found);
}

std::uint32_t NetHost::roundTripMs(std::uint32_t link) const
{
    const auto found = links.find(link);
    return found == links.end() ? 0 : found->second->roundTripTime;
}

std::uint16_t NetHost::port() const
{
    return host ? host->address.port : 0;
}

void NetHost::tally()
{
    sent += host->totalSentData;
    received += host->totalReceivedData;
    host->totalSentData = 0;
    host->totalReceivedData = 0;
}

} // namespace Birdivane
