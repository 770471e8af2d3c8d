#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Birdivane
{

// A bad network on the loopback, for tests and benchmarks: listens on 127.0.0.1 and
// passes every datagram on to 127.0.0.1:target (and the answers back), each late by a
// delay with jitter, some lost, some sent twice, some held back behind later ones. The
// dice come from a seed, so a run can be repeated. It only ever sends to 127.0.0.1, and
// what it holds is bounded: datagrams past the bound are dropped as a full link would.
class BadNetworkRelay
{
public:
    // How bad the network is, one way (each direction gets the same).
    struct Settings
    {
        std::uint16_t target = 0;     // the port on 127.0.0.1 datagrams are passed to
        std::uint32_t delayMs = 0;    // the least one-way delay
        std::uint32_t jitterMs = 0;   // up to this much more, drawn for each datagram
        double loss = 0;              // share of datagrams lost
        double duplicate = 0;         // share sent twice
        double reorder = 0;           // share held back a further delay plus jitter
        std::uint64_t seed = 1;
        std::size_t mostHeld = 4096;  // datagrams held at once
        std::size_t mostClients = 16; // machines talking through it
    };

    // What it did so far.
    struct Counts
    {
        std::uint64_t passed = 0;
        std::uint64_t lost = 0;
        std::uint64_t duplicated = 0;
        std::uint64_t reordered = 0;
        std::uint64_t overflowed = 0;
    };

    explicit BadNetworkRelay(const Settings& settings);
    ~BadNetworkRelay();
    BadNetworkRelay(const BadNetworkRelay&) = delete;
    BadNetworkRelay& operator=(const BadNetworkRelay&) = delete;

    // Opens its port on 127.0.0.1 (0: one the system picks) and starts passing datagrams
    // on a thread of its own; false with the reason when it cannot.
    bool start(std::uint16_t port, std::string& fault);

    // Stops passing and closes its ports (the destructor does too).
    void stop();

    // The port it listens on.
    std::uint16_t port() const { return listening; }

    // What it did so far (read after stop, or as a rough figure while it runs).
    Counts counts() const;

private:
    void run();

    Settings settings;
    int socket = -1;
    std::uint16_t listening = 0;
    std::atomic<bool> running{false};
    std::thread worker;
    std::atomic<std::uint64_t> passed{0}, lost{0}, duplicated{0}, reordered{0}, overflowed{0};
};

} // namespace Birdivane
