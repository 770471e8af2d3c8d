#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Birdivane
{

// A home router's NAT-PMP side on 127.0.0.1 and a port the system picks: it answers the
// public address request and UDP mapping requests (a lifetime of 0 removes one), keeping
// every mapping request it got. Told to refuse, it answers mappings "not authorised".
class StandInNatPmp
{
public:
    // One mapping request as the router read it.
    struct Request
    {
        std::uint16_t privatePort = 0;
        std::uint16_t publicPort = 0;
        std::uint32_t lifetime = 0;
    };

    // The public port it gives, whatever port is asked for.
    static constexpr std::uint16_t givenPort = 40123;

    explicit StandInNatPmp(bool refuse = false);
    ~StandInNatPmp();
    StandInNatPmp(const StandInNatPmp&) = delete;
    StandInNatPmp& operator=(const StandInNatPmp&) = delete;

    // Its port.
    std::uint16_t port() const { return bound; }

    // The mapping requests so far.
    std::vector<Request> requests() const;

private:
    void serve();

    const bool refuse;
    int socket = -1;
    std::uint16_t bound = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex lock;
    std::vector<Request> got;
    std::thread server;
};

} // namespace Birdivane
