#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Quarnel
{

// Turns the text of a tile layer's data element into tile numbers, for each way the
// editor saves them. Each call gives exactly `count` numbers or a fault; it never
// stores past `count` and never grows memory beyond what the data really holds.
class TileDataDecoder
{
public:
    // Numbers separated by commas, spaces, tabs and line breaks.
    static bool decodeCsv(const char* text, std::size_t size, std::size_t count, std::vector<int>& tiles,
                          std::string& fault);

    // Base64 of little-endian 32-bit numbers, plain ("") or "zlib" or "gzip" compressed.
    static bool decodeBase64(const char* text, std::size_t size, const std::string& compression, std::size_t count,
                             std::vector<int>& tiles, std::string& fault);

    // The fault text for a layer that holds `found` numbers instead of `count`.
    static std::string countFault(std::size_t found, std::size_t count);
};

} // namespace Quarnel
