#include "game/online/MachineAddresses.hpp"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Birdivane
{

std::vector<std::string> MachineAddresses::ipv4()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    std::vector<std::string> reachable;
    std::vector<std::string> loopback;
    for (const ifaddrs* at = interfaces; at; at = at->ifa_next)
    {
        if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET || !(at->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
        if (!::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            continue;
        std::vector<std::string>& list = (at->ifa_flags & IFF_LOOPBACK) ? loopback : reachable;
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }
    ::freeifaddrs(interfaces);
    reachable.insert(reachable.end(), loopback.begin(), loopback.end());
    return reachable;
}

} // namespace Birdivane
