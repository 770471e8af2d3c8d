#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Birdivane
{

// A 64-bit FNV-1a hash of a file's bytes: a replay names its course by file and by this,
// so a course changed since the match was recorded is noticed before it plays wrong.
class ContentHash
{
public:
    // The hash of some bytes.
    static std::uint64_t of(const void* bytes, std::size_t size);

    // The hash of a file's bytes; false when it cannot be read.
    static bool ofFile(const std::string& path, std::uint64_t& hash);
};

} // namespace Birdivane
