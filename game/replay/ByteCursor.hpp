#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Birdivane
{

// Reads a file's bytes front to back and never past their end: a read that would go past
// it, a number longer than its type or a text longer than allowed throws a Fault naming
// the byte where the reading stood.
class ByteCursor
{
public:
    // A fault at a byte of the file.
    struct Fault : std::runtime_error
    {
        Fault(std::size_t at, const std::string& what) : std::runtime_error(what), byte(at) {}
        std::size_t byte;
    };

    // Reads the size bytes from data on.
    ByteCursor(const unsigned char* data, std::size_t size) : data(data), size(size) {}

    // One byte.
    std::uint8_t byte(const char* what);

    // A number of the given byte count, lowest byte first.
    std::uint64_t fixed(unsigned bytes, const char* what);

    // A number in 7-bit groups, lowest first, the top bit saying another follows.
    std::uint64_t varint(const char* what);

    // A signed number as a varint, zigzagged (0, -1, 1, -2, ...).
    std::int64_t signedVarint(const char* what);

    // A varint length followed by that many bytes, refused past longest.
    std::string text(std::size_t longest, const char* what);

    // A count of things each at least smallest bytes long: refused when the bytes left
    // cannot hold that many, so no count in a file makes the reader allocate more than
    // the file's size allows.
    std::size_t count(std::size_t smallest, const char* what);

    // Passes over bytes already read by another cursor over the same file.
    void skip(std::size_t bytes, const char* what);

    // Where the next read starts.
    std::size_t position() const { return at; }

    // How many bytes are left.
    std::size_t remaining() const { return size - at; }

    // Throws a fault at the current byte.
    [[noreturn]] void fail(const std::string& what) const { throw Fault(at, what); }

private:
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};

} // namespace Birdivane
