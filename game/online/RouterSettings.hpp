#pragma once

#include <cstdint>
#include <string>

namespace Birdivane
{

// How a host asks the home router to forward its port. Players only choose whether it is
// asked at all (Options); tests name a gateway of their own on this machine instead of
// the one the network has, through the variable below, so nothing is ever discovered or
// sent beyond the loopback.
struct RouterSettings
{
    // The variable tests set: "none" (ask no router), or any of "upnp=URL" (the root
    // description of an IGD), "natpmp=127.0.0.1:PORT" and "lease=SECONDS", comma-separated.
    static constexpr const char* testVariable = "BIRDIVANE_TEST_GATEWAY";

    bool open = true;              // ask the router at all
    bool testing = false;          // only the gateways below, never discovered ones
    std::string upnpUrl;           // testing: the IGD's root description ("" for none)
    std::string natPmpHost;        // testing: the NAT-PMP gateway's IPv4 address ("" for none)
    std::uint16_t natPmpPort = 0;  // testing: its port
    std::uint32_t leaseSeconds = 3600; // asked for; the mapping is renewed at half of it
    std::uint32_t answerMs = 2000;     // how long a router has to answer one question

    // The settings in force: the Options' choice, and a test gateway when the variable is
    // set (a test gateway off this machine is taken as "none").
    static RouterSettings& current();

    // Reads the test variable's value into the settings; false when it is not one (the
    // settings then ask no router).
    static bool readTestGateway(const std::string& value, RouterSettings& settings);
};

} // namespace Birdivane
