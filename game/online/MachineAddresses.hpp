#pragma once

#include <string>
#include <vector>

namespace Birdivane
{

// The addresses other machines may reach this one at, for a host to tell its players.
class MachineAddresses
{
public:
    // The IPv4 addresses of this machine's interfaces that are up, each once: the others
    // first, the loopback ones (this machine only) last. Empty when none can be read.
    static std::vector<std::string> ipv4();

    // The IPv6 addresses other machines may reach this one at, each once: global ones
    // first, the loopback last; link-local ones (which need a zone) are left out.
    static std::vector<std::string> ipv6();
};

} // namespace Birdivane
