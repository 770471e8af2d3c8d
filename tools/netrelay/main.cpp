// birdivane-netrelay: a bad network on the loopback for trying online play by hand.
//   birdivane-netrelay LISTEN_PORT TARGET_PORT [DELAY_MS JITTER_MS LOSS DUPLICATE REORDER SEED]
// Joiners connect to 127.0.0.1:LISTEN_PORT; the host listens on TARGET_PORT. Runs until
// Enter is pressed at a terminal, or until it is interrupted or terminated; an input that
// is closed or not a terminal (a relay started with "&") does not stop it.
#include "tools/netrelay/BadNetworkRelay.hpp"

#include <CLI/CLI.hpp>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace
{

std::atomic<bool> stopAsked{false};

void askToStop(int)
{
    stopAsked = true;
}

// Waits for Enter at a terminal, or for SIGINT or SIGTERM; a closed input only stops
// the watch on it.
void waitForTheEnd()
{
    std::signal(SIGINT, askToStop);
    std::signal(SIGTERM, askToStop);
    bool watchInput = ::isatty(STDIN_FILENO) == 1;
    while (!stopAsked)
    {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, watchInput ? 1 : 0, 200);
        if (ready <= 0 || !watchInput)
            continue;
        char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got <= 0)
            watchInput = false;
        else if (byte == '\n')
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Birdivane::BadNetworkRelay::Settings settings;
    unsigned listen = 0;
    unsigned target = 0;
    settings.delayMs = 40;
    settings.jitterMs = 20;
    settings.loss = 0.05;
    settings.duplicate = 0.01;
    settings.reorder = 0.01;
    settings.seed = 1;

    CLI::App app("A bad network on 127.0.0.1 for trying online play by hand: joiners connect to "
                 "127.0.0.1:LISTEN_PORT, the host listens on TARGET_PORT, and every datagram each way is "
                 "delayed, some lost, doubled or held back. Enter at a terminal, Ctrl+C or SIGTERM stops it.",
                 "birdivane-netrelay");
    app.add_option("LISTEN_PORT", listen, "The port joiners connect to (0: one the system picks)")
        ->required()
        ->check(CLI::Range(0u, 65535u));
    app.add_option("TARGET_PORT", target, "The host's port")->required()->check(CLI::Range(1u, 65535u));
    app.add_option("DELAY_MS", settings.delayMs, "The least one-way delay in milliseconds")->capture_default_str();
    app.add_option("JITTER_MS", settings.jitterMs, "Up to this many more milliseconds, drawn for each datagram")
        ->capture_default_str();
    app.add_option("LOSS", settings.loss, "The fraction of datagrams lost, from 0 to 1 (0.05 is 5 %)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("DUPLICATE", settings.duplicate, "The fraction of datagrams sent twice, from 0 to 1")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("REORDER", settings.reorder, "The fraction held back behind later ones, from 0 to 1")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("SEED", settings.seed, "The dice's seed: the same seed repeats a run")->capture_default_str();
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        return app.exit(error);
    }
    settings.target = static_cast<std::uint16_t>(target);

    Birdivane::BadNetworkRelay relay(settings);
    std::string fault;
    if (!relay.start(static_cast<std::uint16_t>(listen), fault))
    {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }
    std::printf("relaying 127.0.0.1:%u to 127.0.0.1:%u; Enter, Ctrl+C or SIGTERM stops\n", relay.port(),
                settings.target);
    std::fflush(stdout);
    waitForTheEnd();
    relay.stop();
    const auto counts = relay.counts();
    std::printf("passed %llu, lost %llu, duplicated %llu, reordered %llu, overflowed %llu\n",
                static_cast<unsigned long long>(counts.passed), static_cast<unsigned long long>(counts.lost),
                static_cast<unsigned long long>(counts.duplicated), static_cast<unsigned long long>(counts.reordered),
                static_cast<unsigned long long>(counts.overflowed));
    return 0;
}
