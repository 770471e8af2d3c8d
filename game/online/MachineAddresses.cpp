/*
 * Walks the system's interface list once per call for one address family and turns each accepted
 * address into text; ipv4 and ipv6 differ only in the family and the filter they hand to the
 * shared helper.
 */
#include "game/online/MachineAddresses.hpp"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Birdivane
{

namespace
{

// The addresses of one family of the interfaces that are up, each once, the loopback ones
// last; those the filter refuses are left out.
std::vector<std::string> addressesOf(int family, bool (*wanted)(const sockaddr*))
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    std::vector<std::string> reachable;
    std::vector<std::string> loopback;
    for (const ifaddrs* at = interfaces; at; at = at->ifa_next)
    {
        // An interface can be listed without an address, so the null test has to come before the
        // family is read. The filter runs last and may therefore cast to the family's own address
        // type.
        if (!at->ifa_addr || at->ifa_addr->sa_family != family || !(at->ifa_flags & IFF_UP) || !wanted(at->ifa_addr))
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* address = family == AF_INET
                                  ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr)
                                  : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(at->ifa_addr)->sin6_addr);
        if (!::inet_ntop(family, address, text, sizeof text))
            continue;
        std::vector<std::string>& list = (at->ifa_flags & IFF_LOOPBACK) ? loopback : reachable;
        // The search covers only the list being filled, so the order found is kept within each
        // list.
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }
    ::freeifaddrs(interfaces);
    // Appending loopback after the walk puts it last whatever order the system lists interfaces
    // in.
    reachable.insert(reachable.end(), loopback.begin(), loopback.end());
    return reachable;
}

} // namespace

std::vector<std::string> MachineAddresses::ipv4()
{
    return addressesOf(AF_INET, [](const sockaddr*) { return true; });
}

std::vector<std::string> MachineAddresses::ipv6()
{
    return addressesOf(AF_INET6, [](const sockaddr* address) {
        return !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    });
}

} // namespace Birdivane
