/*
 * Answers NAT-PMP datagrams on a loopback UDP socket from one background thread, building each
 * reply byte by byte at the protocol's offsets. Mapping requests are recorded under a lock before
 * they are answered, and tests read them as a copy. The socket is bound and its port known before
 * the thread starts, and the thread is joined before the socket is closed.
 */
#include "StandInNatPmp.hpp"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace Birdivane
{

namespace
{

// NAT-PMP's result codes.
constexpr std::uint16_t success = 0;
constexpr std::uint16_t notAuthorised = 2;

// These four helpers convert between the machine's byte order and the network's. They copy with
// memcpy because a position inside a byte buffer need not be aligned for the wider type.
void put16(unsigned char* at, std::uint16_t value)
{
    value = htons(value);
    std::memcpy(at, &value, sizeof value);
}

void put32(unsigned char* at, std::uint32_t value)
{
    value = htonl(value);
    std::memcpy(at, &value, sizeof value);
}

std::uint16_t get16(const unsigned char* at)
{
    std::uint16_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return ntohs(value);
}

std::uint32_t get32(const unsigned char* at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return ntohl(value);
}

} // namespace

StandInNatPmp::StandInNatPmp(bool refusing) : refuse(refusing)
{
    socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    // After a failed step the port stays 0 and no thread runs, so the destructor only has the
    // socket, if there is one, to close.
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&at), &length) != 0)
        return;
    bound = ntohs(at.sin_port);
    server = std::thread([this] { serve(); });
}

StandInNatPmp::~StandInNatPmp()
{
    // Seen within one 20 ms wait. The join comes before the close, so the thread cannot use a
    // closed socket.
    stopping = true;
    if (server.joinable())
        server.join();
    if (socket >= 0)
        ::close(socket);
}

std::vector<StandInNatPmp::Request> StandInNatPmp::requests() const
{
    std::lock_guard<std::mutex> hold(lock);
    return got;
}

void StandInNatPmp::serve()
{
    const std::uint32_t epoch = 1000;
    while (!stopping)
    {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        unsigned char asked[64];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size = ::recvfrom(socket, asked, sizeof asked, 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Answers go back only to this machine.
        if (size < 2 || asked[0] != 0 || from.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
            continue;
        // Zeroed, so the version byte and a result of success are in place unless something is
        // written over them.
        unsigned char answer[16] = {};
        std::size_t answerSize = 0;
        // A reply's operation is the request's plus 128: 0 is answered as 128 and 1 as 129.
        answer[1] = static_cast<unsigned char>(asked[1] + 128);
        put32(answer + 4, epoch);
        if (asked[1] == 0)
        {
            put16(answer + 2, success);
            answer[8] = 127;
            answer[9] = 0;
            answer[10] = 0;
            answer[11] = 9;
            answerSize = 12;
        }
        else if (asked[1] == 1 && size >= 12)
        {
            // The order of the values must follow the order of the fields in Request: private
            // port, public port, lifetime.
            Request request{get16(asked + 4), get16(asked + 6), get32(asked + 8)};
            {
                std::lock_guard<std::mutex> hold(lock);
                got.push_back(request);
            }
            // A refused request is recorded too, and its reply still carries ports and a lifetime;
            // only the result code tells the client that there is no mapping.
            put16(answer + 2, refuse ? notAuthorised : success);
            put16(answer + 8, request.privatePort);
            // A removal, with a lifetime of 0, is answered with public port 0.
            put16(answer + 10, request.lifetime == 0 ? 0 : givenPort);
            put32(answer + 12, request.lifetime);
            answerSize = 16;
        }
        else
            continue;
        ::sendto(socket, answer, answerSize, 0, reinterpret_cast<const sockaddr*>(&from), length);
    }
}

} // namespace Birdivane
