#include "game/online/HostAddress.hpp"

#include <algorithm>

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

} // namespace

bool HostAddress::read(const std::string& text, HostAddress& address)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon > longestHost)
        return false;
    const std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    if (!std::all_of(host.begin(), host.end(), isHostCharacter) || host.front() == '-' || host.front() == '.')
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

} // namespace Birdivane
