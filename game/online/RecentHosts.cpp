/*
 * Keeps a short list of joined hosts that reads without gaps or repeats, even when the places
 * behind it were filled one by one with either.
 */
#include "game/online/RecentHosts.hpp"

#include "game/online/HostAddress.hpp"

#include <algorithm>

namespace Birdivane
{

RecentHosts& RecentHosts::getInstance()
{
    static RecentHosts hosts;
    return hosts;
}

void RecentHosts::remember(const std::string& hostPort)
{
    HostAddress address;
    if (!HostAddress::read(hostPort, address))
        return;
    std::vector<std::string> hosts = getHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), hostPort), hosts.end());
    hosts.insert(hosts.begin(), hostPort);
    // Emptied first, because the new list may fill fewer places than the old one did. With A to E
    // kept, joining C gives C, A, B, D, E, and joining F then drops E.
    places = {};
    std::copy_n(hosts.begin(), std::min(hosts.size(), kept), places.begin());
}

std::vector<std::string> RecentHosts::getHosts() const
{
    // A file may leave gaps or name one host twice; the list shows each once.
    std::vector<std::string> hosts;
    for (const std::string& host : places)
        if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end())
            hosts.push_back(host);
    return hosts;
}

bool RecentHosts::setPlace(std::size_t place, const std::string& hostPort)
{
    HostAddress address;
    if (place >= kept || (!hostPort.empty() && !HostAddress::read(hostPort, address)))
        return false;
    places[place] = hostPort;
    return true;
}

} // namespace Birdivane
