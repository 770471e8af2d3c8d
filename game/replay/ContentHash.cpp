#include "game/replay/ContentHash.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace Birdivane
{

std::uint64_t ContentHash::of(const void* bytes, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= byte[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ContentHash::ofFile(const std::string& path, std::uint64_t& hash)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    hash = of(bytes.data(), bytes.size());
    return true;
}

} // namespace Birdivane
