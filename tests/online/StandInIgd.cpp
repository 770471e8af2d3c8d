/*
 * Plays a router over plain HTTP with one background thread, which takes one connection at a time,
 * reads one request, answers it and closes. A GET gets the device description; anything else is
 * treated as a SOAP call, told apart by the action named in it. The constructor opens the listener
 * and learns its port before it starts the thread, and the destructor stops the thread before it
 * closes the listener. The recorded calls are the state shared with the test's thread, and a lock
 * guards them.
 */
#include "StandInIgd.hpp"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace Birdivane
{

namespace
{

// Used both in the description and as the namespace of the replies, so that an answer names the
// same service the client found.
const char* const service = "urn:schemas-upnp-org:service:WANIPConnection:1";

const std::string description = std::string(R"(<?xml version="1.0"?>
<root xmlns="urn:schemas-upnp-org:device-1-0">
<specVersion><major>1</major><minor>0</minor></specVersion>
<device>
<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>
<friendlyName>Stand-in gateway</friendlyName>
<deviceList><device>
<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType>
<deviceList><device>
<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>
<serviceList><service>
<serviceType>)") + service + R"(</serviceType>
<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId>
<controlURL>/control</controlURL>
<eventSubURL>/events</eventSubURL>
<SCPDURL>/scpd.xml</SCPDURL>
</service></serviceList>
</device></deviceList>
</device></deviceList>
</device>
</root>
)";

// The text between <name> and </name> in a SOAP body ("" when it is not there).
std::string valueOf(const std::string& body, const std::string& name)
{
    // Matches the bare tag only; one with attributes or a prefix counts as absent. In
    // "<NewProtocol>UDP</NewProtocol>" the opening tag is at 0 and 13 long and the closing one is
    // at 16, so 16 - 0 - 13 = 3 characters are taken: "UDP".
    const std::string open = "<" + name + ">";
    const std::size_t from = body.find(open);
    if (from == std::string::npos)
        return "";
    const std::size_t to = body.find("</" + name + ">", from);
    return to == std::string::npos ? "" : body.substr(from + open.size(), to - from - open.size());
}

// The inside is put in as it stands, with no escaping, so it must already be well-formed XML.
std::string envelope(const std::string& inside)
{
    return R"(<?xml version="1.0"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" s:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><s:Body>)" +
           inside + "</s:Body></s:Envelope>";
}

// The length is that of the body in bytes, without the headers. The reply announces the close
// because serve ends the connection after a single answer.
std::string reply(const std::string& status, const std::string& type, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

StandInIgd::StandInIgd(bool refusing) : refuse(refusing)
{
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    // The port is left at 0 in the address, so the system picks one and getsockname reads it back.
    // If any step fails, no thread starts and the port stays 0; the destructor copes with that
    // half-made state.
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) != 0)
        return;
    port = ntohs(at.sin_port);
    // Started last, because the thread uses the listener from its first step.
    server = std::thread([this] { serve(); });
}

StandInIgd::~StandInIgd()
{
    // The thread notices this after its current wait of at most 20 ms, or once it has finished the
    // request in hand. It is joined before the listener is closed, so it never polls a descriptor
    // that is closed or already reused.
    stopping = true;
    if (server.joinable())
        server.join();
    if (listener >= 0)
        ::close(listener);
}

std::string StandInIgd::url() const
{
    return "http://127.0.0.1:" + std::to_string(port) + "/root.xml";
}

std::vector<StandInIgd::Call> StandInIgd::calls() const
{
    // The copy is made under the lock, so the caller can go through it while the thread goes on
    // recording.
    std::lock_guard<std::mutex> hold(lock);
    return got;
}

std::size_t StandInIgd::count(const std::string& action) const
{
    std::size_t calls = 0;
    // Goes through calls(), which takes the lock itself. Holding it here as well would deadlock,
    // as the mutex is not recursive. The "this->" is needed because the local counter hides the
    // method.
    for (const Call& call : this->calls())
        calls += call.action == action;
    return calls;
}

void StandInIgd::serve()
{
    while (!stopping)
    {
        pollfd waiting{listener, POLLIN, 0};
        // The short timeout is what lets the loop look at stopping again when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

void StandInIgd::answer(int connection)
{
    // The request: headers, then as many bytes as Content-Length says, within a second.
    std::string request;
    char chunk[2048];
    // This value means that the end of the headers has not been seen, so the full size is still
    // unknown.
    std::size_t wanted = std::string::npos;
    for (int waits = 0; waits < 50 && (wanted == std::string::npos || request.size() < wanted); ++waits)
    {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0)
            continue;
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        // The other side has closed or the read failed; whatever has arrived by then is still
        // answered.
        if (got <= 0)
            break;
        request.append(chunk, static_cast<std::size_t>(got));
        // The whole request is searched each time, since the blank line may be split between two
        // reads.
        const std::size_t headersEnd = request.find("\r\n\r\n");
        if (headersEnd != std::string::npos && wanted == std::string::npos)
        {
            std::size_t length = 0;
            const std::size_t field = request.find("Content-Length:");
            // Only a field before the blank line counts, so the same words in a body are not taken
            // for a header. Without one the length stays 0, and a GET is complete at its blank
            // line.
            if (field != std::string::npos && field < headersEnd)
                length = std::stoul(request.substr(field + 15));
            // The 4 is the blank line itself: with the headers ending at 200 and a body of 300
            // bytes, the request is complete at 504.
            wanted = headersEnd + 4 + length;
        }
    }
    std::string response;
    if (request.compare(0, 4, "GET ") == 0)
        response = reply("200 OK", "text/xml", description);
    else
    {
        Call call;
        // The "#" stands before the action's name in the SOAPAction header, after the service
        // type, so a tag in the body that has the same name does not match.
        for (const char* action : {"AddPortMapping", "DeletePortMapping", "GetExternalIPAddress"})
            if (request.find(std::string("#") + action) != std::string::npos)
                call.action = action;
        // A field the request lacks becomes empty text; a removal, for one, carries no client and
        // no lease.
        call.externalPort = valueOf(request, "NewExternalPort");
        call.internalClient = valueOf(request, "NewInternalClient");
        call.protocol = valueOf(request, "NewProtocol");
        call.lease = valueOf(request, "NewLeaseDuration");
        // Questions about the public address are left out, so that tests can check each recorded
        // call as a mapping. The call is stored before the answer is sent: a client that has its
        // answer can count on finding the call recorded.
        if (call.action != "GetExternalIPAddress")
        {
            std::lock_guard<std::mutex> hold(lock);
            got.push_back(call);
        }
        // Only adding is refused; a removal succeeds even here. The fault travels as HTTP status
        // 500, with the UPnP code and its words in the detail.
        if (call.action == "AddPortMapping" && refuse)
            response = reply("500 Internal Server Error", "text/xml",
                             envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring>"
                                      "<detail><UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
                                      std::to_string(refusal) +
                                      "</errorCode><errorDescription>ConflictInMappingEntry</errorDescription>"
                                      "</UPnPError></detail></s:Fault>"));
        else if (call.action == "GetExternalIPAddress")
            response = reply("200 OK", "text/xml",
                             envelope(std::string("<u:GetExternalIPAddressResponse xmlns:u=\"") + service +
                                      "\"><NewExternalIPAddress>127.0.0.7</NewExternalIPAddress>"
                                      "</u:GetExternalIPAddressResponse>"));
        else
            response = reply("200 OK", "text/xml",
                             envelope("<u:" + call.action + "Response xmlns:u=\"" + service + "\"></u:" + call.action +
                                      "Response>"));
    }
    ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
}

} // namespace Birdivane
