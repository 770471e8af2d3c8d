#pragma once

#include <cstdint>
#include <string>

namespace Birdivane
{

// Where a host is found, as a player types it and the settings keep it: "host:port" or
// "[IPv6]:port". The host is a name or an IPv4 address (letters, digits, '.' and '-'), or
// an IPv6 address in brackets; the port a plain number from 1 to 65535.
struct HostAddress
{
    std::string host; // without brackets
    std::uint16_t port = 0;

    // Reads "host:port" or "[IPv6]:port"; false (and the address untouched) when it is
    // not one.
    static bool read(const std::string& text, HostAddress& address);

    // The address as it is typed: "host:port", or "[IPv6]:port".
    std::string written() const;
};

} // namespace Birdivane
