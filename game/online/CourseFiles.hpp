#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Birdivane
{

// A course as it travels from the host to a joiner that lacks it: the map file first,
// then the tilesets and pictures it names, each by its path inside the host's course
// folder. The bounds are the ones the game reads a course by (a map file of at most
// 16 MiB, a tileset or picture of at most 64 MiB), with the whole held to the largest of
// them, so a joiner never takes in more than it could ever read.
struct CourseFiles
{
    // One file: its path relative to the course folder, with forward slashes, and its bytes.
    struct File
    {
        std::string path;
        std::string bytes;
    };

    // The most files, bytes of one path, and bytes of all files a course may bring.
    static constexpr std::size_t mostFiles = 64;
    static constexpr std::size_t longestPath = 200;
    static constexpr std::uint64_t mostMapBytes = 16u * 1024u * 1024u;
    static constexpr std::uint64_t mostFileBytes = 64u * 1024u * 1024u;
    static constexpr std::uint64_t mostBytes = 64u * 1024u * 1024u;

    std::vector<File> files;

    // Whether a path from the network may name a file inside a course folder: relative,
    // forward slashes, parts of letters, digits, ' ', '.', '_' or '-', none empty, none
    // starting with '.' (so no "..", no hidden file), at most longestPath bytes.
    static bool isPlainPath(const std::string& path);

    // Whether a list of sizes keeps to the bounds (the first is the map's); false with
    // the reason when it does not.
    static bool fitsBounds(const std::vector<std::uint64_t>& sizes, std::string& fault);

    // The sum of the files' sizes.
    std::uint64_t totalBytes() const;
};

} // namespace Birdivane
