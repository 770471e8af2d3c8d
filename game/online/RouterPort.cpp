/*
 * Gets a router to forward one UDP port to this machine, keeps the forwarding alive and takes it
 * away at the end. A thread started by the constructor tries UPnP first and turns to NAT-PMP when
 * that yields no forwarding; whichever succeeds then holds the thread in a loop of waits and
 * renewals. The thread builds its status in a local copy and publishes it whole under the lock, so
 * a reader never waits for the network. The destructor raises a flag under the same lock, wakes
 * the thread and joins it.
 */
#include "game/online/RouterPort.hpp"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>
#include <natpmp.h>

#include <arpa/inet.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>

namespace Birdivane
{

namespace
{

// What the router's list of forwardings calls ours.
constexpr const char* forwardingName = "Birdivane";

// UPnP's answer when a router keeps only forwardings without an end.
constexpr int onlyPermanentLeases = 725;

using Clock = std::chrono::steady_clock;

// A UPnP IGD: found by discovery, or at the test's own description URL.
struct Upnp
{
    UPNPUrls urls{};
    IGDdatas data{};
    char lanAddress[64] = {};
    // True while urls holds strings the library allocated. Where find frees them early it clears
    // this, so the destructor does not free them twice.
    bool found = false;
    bool permanent = false;

    ~Upnp()
    {
        if (found)
            FreeUPNPUrls(&urls);
    }

    bool find(const RouterSettings& settings)
    {
        if (settings.testing)
        {
            // A test without a UPnP URL finds nothing and does not fall back to discovery, so it
            // sends no search to the real network.
            if (settings.upnpUrl.empty())
                return false;
            found = UPNP_GetIGDFromUrl(settings.upnpUrl.c_str(), &urls, &data, lanAddress, sizeof lanAddress) == 1;
        }
        else
        {
            int error = 0;
            UPNPDev* devices = upnpDiscover(static_cast<int>(settings.answerMs), nullptr, nullptr, UPNP_LOCAL_PORT_ANY,
                                            0, 2, &error);
            if (!devices)
                return false;
            const int kind = UPNP_GetValidIGD(devices, &urls, &data, lanAddress, sizeof lanAddress);
            freeUPNPDevlist(devices);
            // 1 and 2 are gateways (connected or not); 3 is some other UPnP device.
            found = kind != 0;
            if (kind == 3)
            {
                FreeUPNPUrls(&urls);
                found = false;
            }
        }
        // The later requests are posted to the control URL, so a gateway that names none counts as
        // not found.
        if (found && (!urls.controlURL || !urls.controlURL[0]))
        {
            FreeUPNPUrls(&urls);
            found = false;
        }
        return found;
    }

    // 0 when the router forwards the port; else its error.
    int map(std::uint16_t port, std::uint32_t leaseSeconds)
    {
        const std::string number = std::to_string(port);
        const std::string lease = permanent ? "0" : std::to_string(leaseSeconds);
        int answer = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, number.c_str(), number.c_str(),
                                         lanAddress, forwardingName, "UDP", nullptr, lease.c_str());
        // Such a router turns down a lease with an end, so ask once more with a lease of 0, which
        // UPnP takes as endless. The flag stays set, so renewals ask for 0 at once instead of
        // being refused first.
        if (answer == onlyPermanentLeases && !permanent)
        {
            permanent = true;
            answer = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, number.c_str(), number.c_str(),
                                         lanAddress, forwardingName, "UDP", nullptr, "0");
        }
        return answer;
    }

    std::string publicAddress()
    {
        char address[40] = {};
        // No address is no failure here: the forwarding stands and run still reports it Open, with
        // an empty address.
        if (UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, address) != UPNPCOMMAND_SUCCESS)
            return "";
        return address;
    }

    void remove(std::uint16_t port)
    {
        const std::string number = std::to_string(port);
        UPNP_DeletePortMapping(urls.controlURL, data.first.servicetype, number.c_str(), "UDP", nullptr);
    }

    static std::string words(int answer)
    {
        const char* said = strupnperror(answer);
        return said ? said : "error " + std::to_string(answer);
    }
};

// A NAT-PMP gateway: the network's default one, or the test's own on the loopback.
struct NatPmp
{
    natpmp_t gateway{};
    bool opened = false;

    ~NatPmp()
    {
        if (opened)
            closenatpmp(&gateway);
    }

    bool open(const RouterSettings& settings)
    {
        if (!settings.testing)
            return opened = initnatpmp(&gateway, 0, 0) == 0;
        if (settings.natPmpHost.empty())
            return false;
        const in_addr_t at = ::inet_addr(settings.natPmpHost.c_str());
        if (initnatpmp(&gateway, 1, at) != 0)
            return false;
        // Set before the connect below, so the destructor closes the socket even if that fails.
        opened = true;
        // The library knows only the standard port; a test's gateway listens on its own.
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = at;
        to.sin_port = htons(settings.natPmpPort);
        // Connecting a UDP socket again only changes its peer, so the library's later sends go to
        // the test's port.
        return ::connect(gateway.s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    }

    // The answer to the request just sent: 0 and the response, NATPMP_TRYAGAIN when none
    // came within answerMs, or the library's error.
    int answer(natpmpresp_t& response, std::uint32_t answerMs)
    {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(answerMs);
        for (;;)
        {
            timeval wait{};
            getnatpmprequesttimeout(&gateway, &wait);
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now()).count();
            if (left <= 0)
                return NATPMP_TRYAGAIN;
            const long long asked = static_cast<long long>(wait.tv_sec) * 1000000 + wait.tv_usec;
            // Sleeps until the library's next resend or the deadline, whichever is sooner, and not
            // below zero when the resend is already due. If the library asks for 250 ms and 100 ms
            // are left, the wait is 0 s and 100000 microseconds.
            const long long waited = std::max<long long>(0, std::min<long long>(asked, left));
            wait.tv_sec = static_cast<time_t>(waited / 1000000);
            wait.tv_usec = static_cast<suseconds_t>(waited % 1000000);
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(gateway.s, &readable);
            ::select(gateway.s + 1, &readable, nullptr, nullptr, &wait);
            // Called even when select saw nothing, since this call also resends the request once
            // its timer has run out.
            const int result = readnatpmpresponseorretry(&gateway, &response);
            if (result != NATPMP_TRYAGAIN)
                return result;
        }
    }

    int publicAddress(std::string& address, std::uint32_t answerMs)
    {
        natpmpresp_t response{};
        int result = sendpublicaddressrequest(&gateway);
        // A send gives a byte count or a negative error, so only a negative result skips the wait;
        // answer then replaces the count with 0 or an error.
        if (result >= 0)
            result = answer(response, answerMs);
        if (result == 0)
            address = ::inet_ntoa(response.pnu.publicaddress.addr);
        return result;
    }

    int map(std::uint16_t port, std::uint32_t lifetime, std::uint16_t& publicPort, std::uint32_t answerMs)
    {
        natpmpresp_t response{};
        int result = sendnewportmappingrequest(&gateway, NATPMP_PROTOCOL_UDP, port, port, lifetime);
        if (result >= 0)
            result = answer(response, answerMs);
        // The gateway may grant another public port than the one asked for, so the caller gets the
        // granted one; on failure publicPort keeps its value.
        if (result == 0)
            publicPort = response.pnu.newportmapping.mappedpublicport;
        return result;
    }

    // Whether the result says a gateway answered (with a yes or a no).
    static bool answered(int result)
    {
        // Silence and local socket errors are not in this list, so run does not report them as a
        // refusal.
        return result == 0 || result == NATPMP_ERR_NOTAUTHORIZED || result == NATPMP_ERR_NETWORKFAILURE ||
               result == NATPMP_ERR_OUTOFRESOURCES || result == NATPMP_ERR_UNSUPPORTEDOPCODE ||
               result == NATPMP_ERR_UNDEFINEDERROR;
    }

    static std::string words(int result)
    {
        switch (result)
        {
        case NATPMP_ERR_NOTAUTHORIZED:
            return "not authorized";
        case NATPMP_ERR_NETWORKFAILURE:
            return "network failure";
        case NATPMP_ERR_OUTOFRESOURCES:
            return "out of resources";
        case NATPMP_ERR_UNSUPPORTEDOPCODE:
            return "unsupported request";
        default:
            return "error " + std::to_string(result);
        }
    }
};

} // namespace

RouterPort::RouterPort(const RouterSettings& given, std::uint16_t forwarded) : settings(given), port(forwarded)
{
    if (!settings.open)
    {
        shown.state = State::Off;
        return;
    }
    asker = std::thread([this] { run(); });
}

RouterPort::~RouterPort()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        // Changed under the lock, so the thread cannot test the flag, miss the wake-up and then
        // sleep out half a lease. The lock is let go before the join, as the thread needs it to
        // finish.
        stopping = true;
    }
    woken.notify_all();
    if (asker.joinable())
        asker.join();
}

RouterPort::Status RouterPort::status() const
{
    std::lock_guard<std::mutex> hold(lock);
    return shown;
}

void RouterPort::tell(const Status& now)
{
    std::lock_guard<std::mutex> hold(lock);
    shown = now;
}

bool RouterPort::waitUntilRenewal(std::uint32_t seconds)
{
    std::unique_lock<std::mutex> hold(lock);
    // True when stopping, false when the time is up. The flag is tested before sleeping too, so a
    // stop that came during a request ends the wait at once.
    return woken.wait_for(hold, std::chrono::seconds(seconds), [this] { return stopping; });
}

void RouterPort::run()
{
    Status now;
    const auto stopped = [this] {
        std::lock_guard<std::mutex> hold(lock);
        return stopping;
    };
    // A lease of 3600 s is renewed every 1800 s, well before it ends. The floor of 1 keeps a lease
    // of 1 s, whose half rounds to 0, from being renewed without a pause.
    const std::uint32_t renewEvery = std::max<std::uint32_t>(1, settings.leaseSeconds / 2);

    Upnp upnp;
    if (upnp.find(settings) && !stopped())
    {
        now.way = "UPnP";
        const int answer = upnp.map(port, settings.leaseSeconds);
        if (answer == UPNPCOMMAND_SUCCESS)
        {
            now.state = State::Open;
            now.publicAddress = upnp.publicAddress();
            now.publicPort = port;
            tell(now);
            while (!waitUntilRenewal(renewEvery))
            {
                const int renewed = upnp.map(port, settings.leaseSeconds);
                if (renewed == UPNPCOMMAND_SUCCESS)
                    ++now.renewals;
                else
                {
                    now.state = State::Refused;
                    now.why = Upnp::words(renewed);
                }
                tell(now);
            }
            // Matters most for a lease without an end, which the router would otherwise keep after
            // the session.
            upnp.remove(port);
            return;
        }
        now.state = State::Refused;
        now.why = Upnp::words(answer);
    }

    // No gateway took the port by UPnP: NAT-PMP's turn.
    NatPmp natPmp;
    if (!stopped() && natPmp.open(settings))
    {
        std::string address;
        std::uint16_t publicPort = 0;
        int result = natPmp.publicAddress(address, settings.answerMs);
        if (result == 0 && !stopped())
            result = natPmp.map(port, settings.leaseSeconds, publicPort, settings.answerMs);
        if (result == 0)
        {
            now.way = "NAT-PMP";
            now.state = State::Open;
            // UPnP may have left the words of its refusal here before NAT-PMP succeeded.
            now.why.clear();
            now.publicAddress = address;
            now.publicPort = publicPort;
            tell(now);
            while (!waitUntilRenewal(renewEvery))
            {
                const int renewed = natPmp.map(port, settings.leaseSeconds, publicPort, settings.answerMs);
                if (renewed == 0)
                {
                    ++now.renewals;
                    now.publicPort = publicPort;
                }
                else
                {
                    now.state = State::Refused;
                    now.why = NatPmp::words(renewed);
                }
                tell(now);
            }
            // In NAT-PMP a lifetime of 0 asks the gateway to delete the mapping.
            natPmp.map(port, 0, publicPort, settings.answerMs);
            return;
        }
        // A refusal already given by UPnP is kept, so the status shows its words and not
        // NAT-PMP's.
        if (NatPmp::answered(result) && now.state != State::Refused)
        {
            now.way = "NAT-PMP";
            now.state = State::Refused;
            now.why = NatPmp::words(result);
        }
    }
    if (now.state == State::Asking)
        now.state = State::NoRouter;
    tell(now);
}

} // namespace Birdivane
