#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Birdivane
{

// A home router's UPnP IGD as far as a host needs one, on 127.0.0.1 and a port the system
// picks: it serves a root description naming one WANIPConnection service and answers
// GetExternalIPAddress, AddPortMapping and DeletePortMapping, keeping every call it got.
// Told to refuse, it answers AddPortMapping with a UPnP fault.
class StandInIgd
{
public:
    // One port-mapping call, as the router read it.
    struct Call
    {
        std::string action; // "AddPortMapping" or "DeletePortMapping"
        std::string externalPort;
        std::string internalClient;
        std::string protocol;
        std::string lease;
    };

    // The fault it answers with when refusing: a mapping that conflicts with another.
    static constexpr int refusal = 718;

    explicit StandInIgd(bool refuse = false);
    ~StandInIgd();
    StandInIgd(const StandInIgd&) = delete;
    StandInIgd& operator=(const StandInIgd&) = delete;

    // The root description's URL.
    std::string url() const;

    // The calls so far.
    std::vector<Call> calls() const;

    // The calls of one action so far.
    std::size_t count(const std::string& action) const;

private:
    void serve();
    void answer(int connection);

    const bool refuse;
    int listener = -1;
    std::uint16_t port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex lock;
    std::vector<Call> got;
    std::thread server;
};

} // namespace Birdivane
