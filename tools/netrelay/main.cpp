// birdivane-netrelay: a bad network on the loopback for trying online play by hand.
//   birdivane-netrelay LISTEN_PORT TARGET_PORT [DELAY_MS JITTER_MS LOSS DUPLICATE REORDER SEED]
// Joiners connect to 127.0.0.1:LISTEN_PORT; the host listens on TARGET_PORT. Runs until
// Enter is pressed (or its input closes).
#include "tools/netrelay/BadNetworkRelay.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s LISTEN_PORT TARGET_PORT [DELAY_MS JITTER_MS LOSS DUPLICATE REORDER SEED]\n",
                     argv[0]);
        return 2;
    }
    auto number = [&](int at, double otherwise) { return argc > at ? std::strtod(argv[at], nullptr) : otherwise; };
    Birdivane::BadNetworkRelay::Settings settings;
    settings.target = static_cast<std::uint16_t>(number(2, 0));
    settings.delayMs = static_cast<std::uint32_t>(number(3, 40));
    settings.jitterMs = static_cast<std::uint32_t>(number(4, 20));
    settings.loss = number(5, 0.05);
    settings.duplicate = number(6, 0.01);
    settings.reorder = number(7, 0.01);
    settings.seed = static_cast<std::uint64_t>(number(8, 1));
    Birdivane::BadNetworkRelay relay(settings);
    std::string fault;
    if (!relay.start(static_cast<std::uint16_t>(number(1, 0)), fault))
    {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }
    std::printf("relaying 127.0.0.1:%u to 127.0.0.1:%u; Enter stops\n", relay.port(), settings.target);
    std::string line;
    std::getline(std::cin, line);
    relay.stop();
    const auto counts = relay.counts();
    std::printf("passed %llu, lost %llu, duplicated %llu, reordered %llu, overflowed %llu\n",
                static_cast<unsigned long long>(counts.passed), static_cast<unsigned long long>(counts.lost),
                static_cast<unsigned long long>(counts.duplicated), static_cast<unsigned long long>(counts.reordered),
                static_cast<unsigned long long>(counts.overflowed));
    return 0;
}
