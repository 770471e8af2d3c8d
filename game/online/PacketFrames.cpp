/*
 * Packs messages into one packet, each after its length, and takes such a packet apart again, all
 * or nothing, into frames that point into the caller's bytes.
 */
#include "game/online/PacketFrames.hpp"

#include "game/online/NetLimits.hpp"
#include "game/replay/ByteCursor.hpp"
#include "game/replay/ByteSink.hpp"

namespace Birdivane
{

void PacketFrames::append(std::vector<unsigned char>& packet, const std::vector<unsigned char>& message)
{
    ByteSink length;
    length.varint(message.size());
    packet.insert(packet.end(), length.getBytes().begin(), length.getBytes().end());
    packet.insert(packet.end(), message.begin(), message.end());
}

bool PacketFrames::split(const unsigned char* data, std::size_t size, std::vector<Frame>& frames)
{
    frames.clear();
    if (size == 0 || size > NetLimits::message)
        return false;
    try
    {
        ByteCursor in(data, size);
        while (in.remaining() > 0)
        {
            const std::size_t length = in.count(1, "a message");
            if (length == 0)
                in.fail("an empty message");
            // The frame borrows the packet's bytes, so it is good only while data is; the loop
            // after it moves the cursor on to the next length.
            frames.push_back({data + in.position(), length});
            for (std::size_t i = 0; i < length; ++i)
                in.byte("");
        }
    }
    catch (const ByteCursor::Fault&)
    {
        frames.clear();
        return false;
    }
    return true;
}

} // namespace Birdivane
