#include "game/online/HostAddress.hpp"

#include <algorithm>

#include <arpa/inet.h>

namespace Birdivane
{

namespace
{

// The longest host name the resolver takes.
constexpr std::size_t longestHost = 253;

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// An IPv6 address as the system reads one (no zone: a link-local address names no machine
// a friend could reach).
bool isIpv6(const std::string& text)
{
    unsigned char bytes[16];
    return text.size() <= 45 && ::inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

bool isName(const std::string& host)
{
    return !host.empty() && host.size() <= longestHost && std::all_of(host.begin(), host.end(), isHostCharacter) &&
           host.front() != '-' && host.front() != '.';
}

} // namespace

bool HostAddress::read(const std::string& text, HostAddress& address)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    // A bare IPv6 address is refused: its last group could be read as the port.
    if (host.front() == '[' && host.back() == ']' && host.size() > 2)
    {
        host = host.substr(1, host.size() - 2);
        if (!isIpv6(host))
            return false;
    }
    else if (!isName(host))
        return false;
    // Plain digits only: no sign, no spaces, at most five of them.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const unsigned long number = std::stoul(port);
    if (number < 1 || number > 65535)
        return false;
    address.host = host;
    address.port = static_cast<std::uint16_t>(number);
    return true;
}

std::string HostAddress::written() const
{
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace Birdivane
