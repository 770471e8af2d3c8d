/*
 * Hashes bytes in memory, or a whole file read into memory first within OutsideFile's map bounds.
 */
#include "game/replay/ContentHash.hpp"

#include "gui/OutsideFile.hpp"

namespace Birdivane
{

std::uint64_t ContentHash::of(const void* bytes, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
    {
        // FNV-1a needs the XOR before the multiply; the product wraps modulo 2^64.
        hash ^= byte[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ContentHash::ofFile(const std::string& path, std::uint64_t& hash)
{
    std::string bytes;
    std::string fault;
    // On failure the caller's hash keeps its old value.
    if (!bgui::OutsideFile::read(path, bgui::OutsideFile::Bounds::map, bytes, fault))
        return false;
    hash = of(bytes.data(), bytes.size());
    return true;
}

} // namespace Birdivane
