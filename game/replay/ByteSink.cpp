/*
 * Appends values to one growing buffer in the form ByteCursor reads back.
 */
#include "game/replay/ByteSink.hpp"

namespace Birdivane
{

void ByteSink::fixed(std::uint64_t value, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void ByteSink::varint(std::uint64_t value)
{
    // 300 is written as 0xAC 0x02; 0 skips the loop and still takes one byte.
    while (value >= 0x80)
    {
        bytes.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<unsigned char>(value));
}

void ByteSink::signedVarint(std::int64_t value)
{
    // The shift by 63 spreads the sign over all bits, so -2 becomes -4 ^ -1 = 3.
    varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void ByteSink::text(const std::string& value)
{
    varint(value.size());
    bytes.insert(bytes.end(), value.begin(), value.end());
}

} // namespace Birdivane
