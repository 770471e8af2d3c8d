/*
 * Holds the one set of router settings the program shares and lets an environment variable point
 * it at test gateways. The variable is read once, when the settings are first asked for. A gateway
 * it names must be on the loopback, and a value that cannot be read leaves the settings testing
 * with no gateway.
 */
#include "game/online/RouterSettings.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace Birdivane
{

namespace
{

bool isLoopback(const std::string& host)
{
    return host == "127.0.0.1" || host == "[::1]" || host == "::1";
}

bool readPort(const std::string& text, std::uint16_t& port)
{
    // Five digits at most keep stoul in range, so it cannot throw; 65536 still passes here and is
    // refused below.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const unsigned long number = std::stoul(text);
    if (number < 1 || number > 65535)
        return false;
    port = static_cast<std::uint16_t>(number);
    return true;
}

// An http:// URL whose host is this machine's loopback.
bool isLoopbackUrl(const std::string& url)
{
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return false;
    const std::size_t hostEnd = url.find('/', scheme.size());
    std::string hostPort = url.substr(scheme.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - scheme.size());
    // The last colon splits off the port, as an IPv6 host has colons of its own: [::1]:80 gives
    // [::1] and 80. Without a port the URL is refused.
    const std::size_t colon = hostPort.rfind(':');
    std::uint16_t port = 0;
    if (colon == std::string::npos || !readPort(hostPort.substr(colon + 1), port))
        return false;
    return isLoopback(hostPort.substr(0, colon));
}

} // namespace

bool RouterSettings::readTestGateway(const std::string& value, RouterSettings& settings)
{
    settings.testing = true;
    settings.upnpUrl.clear();
    settings.natPmpHost.clear();
    settings.natPmpPort = 0;
    if (value == "none")
        return true;
    // Parts are read into a copy, so a bad one after good ones leaves none of them in settings.
    RouterSettings read = settings;
    std::istringstream parts(value);
    std::string part;
    while (std::getline(parts, part, ','))
    {
        // A part without an equals sign gets an empty value, which none of the keys accepts.
        const std::size_t equals = part.find('=');
        const std::string key = part.substr(0, equals);
        const std::string given = equals == std::string::npos ? "" : part.substr(equals + 1);
        const std::size_t colon = given.rfind(':');
        if (key == "upnp" && isLoopbackUrl(given))
            read.upnpUrl = given;
        else if (key == "natpmp" && colon != std::string::npos && given.substr(0, colon) == "127.0.0.1" &&
                 readPort(given.substr(colon + 1), read.natPmpPort))
            read.natPmpHost = given.substr(0, colon);
        else if (key == "lease" && !given.empty() && given.size() <= 6 &&
                 std::all_of(given.begin(), given.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                 std::stoul(given) > 0)
            read.leaseSeconds = static_cast<std::uint32_t>(std::stoul(given));
        else
            return false;
    }
    settings = read;
    return true;
}

RouterSettings& RouterSettings::current()
{
    static RouterSettings settings = [] {
        RouterSettings made;
        if (const char* test = std::getenv(testVariable))
            readTestGateway(test, made);
        return made;
    }();
    return settings;
}

} // namespace Birdivane
