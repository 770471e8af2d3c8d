#pragma once

#include <cstdint>
#include <string>

namespace Birdivane
{

// What the command line asks of online play, for the menu to act on as it opens: host at
// once (--host, with --autostart), or join at once (--join). Taken once, so coming back
// to the menu after the match does not host or join again.
class OnlineRequest
{
public:
    enum class Mode
    {
        None,
        Host,
        Join
    };

    Mode mode = Mode::None;
    // Host: the port to listen on.
    std::uint16_t port = 0;
    // Join: "host:port".
    std::string address;
    // Host: start as soon as this many machines are in (0: the player starts).
    int autostart = 0;

    // The request the command line left for the menu.
    static OnlineRequest& pending();

    // The request, leaving none pending.
    OnlineRequest take();
};

} // namespace Birdivane
