#pragma once

#include "game/online/OnlineSession.hpp"
#include "tools/netrelay/BadNetworkRelay.hpp"

#include <cstdio>
#include <memory>
#include <vector>

namespace Birdivane
{

// A host and its joiners on 127.0.0.1 for the online benchmarks, the joiners behind the
// bad-network relay when a round trip is asked for.
struct BenchParty
{
    OnlineSession host;
    std::unique_ptr<BadNetworkRelay> relay;
    std::vector<std::unique_ptr<OnlineSession>> joiners;
    std::vector<OnlineSession*> all{&host};

    // Hosts with `hosting` and starts each joiner joining (half the round trip each way,
    // `loss` of the datagrams lost); false, the fault printed, when one cannot.
    bool gather(const SessionSettings& hosting, const std::vector<SessionSettings>& joining, std::uint32_t roundTripMs,
                double loss = 0.0)
    {
        std::string fault;
        if (!host.host("127.0.0.1", 0, hosting, fault))
            return failed(fault);
        BadNetworkRelay::Settings late;
        late.target = host.getNet().port();
        late.delayMs = roundTripMs / 2;
        late.loss = loss;
        late.seed = 39;
        relay = std::make_unique<BadNetworkRelay>(late);
        if (roundTripMs > 0 && !relay->start(0, fault))
            return failed(fault);
        for (const SessionSettings& settings : joining)
        {
            joiners.push_back(std::make_unique<OnlineSession>());
            if (!joiners.back()->join("127.0.0.1", roundTripMs > 0 ? relay->port() : host.getNet().port(), settings,
                                      fault))
                return failed(fault);
            all.push_back(joiners.back().get());
        }
        return true;
    }

private:
    static bool failed(const std::string& fault)
    {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return false;
    }
};

} // namespace Birdivane
