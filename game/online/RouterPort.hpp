#pragma once

#include "game/online/RouterSettings.hpp"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace Birdivane
{

// A host's port, forwarded by the home router while the session lives: asked for with
// UPnP IGD and, when no IGD answers, with NAT-PMP; renewed at half its lease; removed when
// this is destroyed. The router is talked to on a thread of its own, so a slow or silent
// one never holds a frame; the panel reads how it went from status().
class RouterPort
{
public:
    // Where the asking stands.
    enum class State
    {
        Off,      // the player turned it off
        Asking,   // no answer yet
        Open,     // forwarded: others reach the host at the public address and port
        NoRouter, // no router answered
        Refused   // a router answered no (why says what it said)
    };

    // How it went, as the panel shows it.
    struct Status
    {
        State state = State::Asking;
        std::string way;           // "UPnP" or "NAT-PMP" once a router answered
        std::string publicAddress; // Open: the router's address on the internet
        std::uint16_t publicPort = 0;
        std::string why;           // Refused: the router's words
        std::uint32_t renewals = 0;
    };

    // Starts asking for the UDP port (nothing is asked when the settings say Off).
    RouterPort(const RouterSettings& settings, std::uint16_t port);

    // Removes the forwarding (when one was made) and stops; waits at most for the
    // router's one answer.
    ~RouterPort();
    RouterPort(const RouterPort&) = delete;
    RouterPort& operator=(const RouterPort&) = delete;

    // How it stands now.
    Status status() const;

private:
    void run();
    void tell(const Status& now);
    bool waitUntilRenewal(std::uint32_t seconds);

    const RouterSettings settings;
    const std::uint16_t port;
    mutable std::mutex lock;
    std::condition_variable woken;
    bool stopping = false;
    Status shown;
    std::thread asker;
};

} // namespace Birdivane
