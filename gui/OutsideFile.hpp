#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bgui
{

// The one way the game and its tools open a file that came from outside: a map, tile set,
// picture, widget file, font, sound, replay or settings file. Anyone may hand a player such
// a file, so only a regular file is read (a folder, device, pipe or socket could hang the
// game or never end: the kind is judged on the opened descriptor, opened without waiting on
// a pipe), and only up to the bound for its kind, judged before a byte of it is read.
class OutsideFile
{
public:
    // The largest file of each kind the game reads, in bytes.
    struct Bounds
    {
        static constexpr std::uint64_t mebibyte = 1024u * 1024u;
        static constexpr std::uint64_t map = 64 * mebibyte; // maps and tile sets
        static constexpr std::uint64_t picture = 64 * mebibyte;
        static constexpr std::uint64_t widgetFile = 4 * mebibyte;
        static constexpr std::uint64_t font = 32 * mebibyte;
        static constexpr std::uint64_t sound = 64 * mebibyte;
        static constexpr std::uint64_t replay = 4 * mebibyte;
        static constexpr std::uint64_t settings = 64 * 1024;
    };

    // Reads the whole file at `path` into `bytes` when it is a regular file of at most
    // `bound` bytes; else false with `fault` naming the file and the rule it broke.
    static bool read(const std::string& path, std::uint64_t bound, std::string& bytes, std::string& fault);

    // Reads at most the first `count` bytes of the file at `path` (fewer when it is shorter),
    // with the same rules: enough for a header.
    static bool readStart(const std::string& path, std::uint64_t bound, std::size_t count, std::string& bytes,
                          std::string& fault);

    // Whether `path` names a regular file of at most `bound` bytes; else false with the
    // fault as read() words it. Opens the file the same way, so it never waits on a pipe.
    static bool isReadable(const std::string& path, std::uint64_t bound, std::string& fault);
};

} // namespace bgui
