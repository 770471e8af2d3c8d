#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Birdivane
{

// Writes what ByteCursor reads: bytes, fixed numbers lowest byte first, varints and texts.
class ByteSink
{
public:
    // One byte.
    void byte(std::uint8_t value) { bytes.push_back(value); }

    // A number in the given count of bytes, lowest first.
    void fixed(std::uint64_t value, unsigned count);

    // A number in 7-bit groups.
    void varint(std::uint64_t value);

    // A signed number, zigzagged into a varint.
    void signedVarint(std::int64_t value);

    // A text's length, then its bytes.
    void text(const std::string& value);

    // What was written so far.
    const std::vector<unsigned char>& getBytes() const { return bytes; }

private:
    std::vector<unsigned char> bytes;
};

} // namespace Birdivane
