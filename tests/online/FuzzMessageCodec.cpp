// libFuzzer target: feeds arbitrary bytes to the network message decoder. Anything but a
// message or a drop (a crash, a hang, a bad memory access, a large allocation) is a fault;
// a message read must be written back to bytes that read as the same message.
//
//   tools/fuzz.sh SECONDS      (builds with clang into build-fuzz, runs this among the targets)

#include "game/online/MessageCodec.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Birdivane::NetMessage message;
    Birdivane::DropCounts::Reason why;
    if (!Birdivane::MessageCodec::decode(data, size, message, why))
    {
        if (why >= Birdivane::DropCounts::Reason::Count)
            std::abort();
        return 0;
    }
    const std::vector<unsigned char> again = Birdivane::MessageCodec::encode(message);
    Birdivane::NetMessage reread;
    if (!Birdivane::MessageCodec::decode(again.data(), again.size(), reread, why) ||
        Birdivane::MessageCodec::encode(reread) != again)
        std::abort();
    return 0;
}
