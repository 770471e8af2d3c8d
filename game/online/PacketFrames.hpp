#pragma once

#include <cstddef>
#include <vector>

namespace Birdivane
{

// A packet holds one or more messages, each after its length. The host passes several
// machines' inputs on at once; one packet for them all costs one set of ENet headers and
// one acknowledgement instead of one for each.
class PacketFrames
{
public:
    // A message's place in a packet.
    struct Frame
    {
        const unsigned char* data;
        std::size_t size;
    };

    // Adds a message to a packet.
    static void append(std::vector<unsigned char>& packet, const std::vector<unsigned char>& message);

    // The messages of a packet, at most NetLimits::message bytes; false (and no frames)
    // when a length runs past the packet's end, a frame is empty or the packet is larger.
    static bool split(const unsigned char* data, std::size_t size, std::vector<Frame>& frames);
};

} // namespace Birdivane
