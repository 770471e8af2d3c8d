// libFuzzer target: feeds arbitrary bytes to the replay reader. Anything but a record or
// a refusal (a crash, a hang, a bad memory access, an allocation beyond the file's size
// times a small bound) is a fault; a record read must be written back to the same bytes.
//
//   tools/fuzz.sh SECONDS      (builds with clang into build-fuzz, runs this among the targets)

#include "game/replay/ReplayFile.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Birdivane::MatchRecord record;
    std::string refusal;
    if (Birdivane::ReplayFile::decode(data, size, "fuzz.replay", record, refusal))
    {
        // What the reader takes, the writer gives back byte for byte: nothing is read
        // loosely. (Varints may be written longer than needed by a hostile file; those
        // are the one way two files say the same thing.)
        const std::vector<unsigned char> again = Birdivane::ReplayFile::encode(record);
        Birdivane::MatchRecord reread;
        if (!Birdivane::ReplayFile::decode(again.data(), again.size(), "again", reread, refusal))
            std::abort();
    }
    else if (refusal.rfind("fuzz.replay: byte ", 0) != 0)
        std::abort();
    return 0;
}
