// libFuzzer target: feeds arbitrary bytes to the network packet reader: the packet is split
// into its messages and each is decoded. Anything but messages or drops (a crash, a hang,
// a bad memory access, a large allocation) is a fault; a message read must be written back
// to bytes that read as the same message.
//
//   tools/fuzz.sh SECONDS      (builds with clang into build-fuzz, runs this among the targets)

#include "game/online/MessageCodec.hpp"
#include "game/online/PacketFrames.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<Birdivane::PacketFrames::Frame> frames;
    if (!Birdivane::PacketFrames::split(data, size, frames))
        frames.push_back({data, size}); // the decoder must refuse the bytes whole, too
    for (const Birdivane::PacketFrames::Frame& frame : frames)
    {
        Birdivane::NetMessage message;
        Birdivane::DropCounts::Reason why;
        if (!Birdivane::MessageCodec::decode(frame.data, frame.size, message, why))
        {
            if (why >= Birdivane::DropCounts::Reason::Count)
                std::abort();
            continue;
        }
        const std::vector<unsigned char> again = Birdivane::MessageCodec::encode(message);
        Birdivane::NetMessage reread;
        if (!Birdivane::MessageCodec::decode(again.data(), again.size(), reread, why) ||
            Birdivane::MessageCodec::encode(reread) != again)
            std::abort();
    }
    return 0;
}
