/*
 * Decodes a buffer front to back through one shared position that every successful read moves on.
 * The bytes left are checked before any are touched. Texts, counts and signed numbers all start
 * with a varint, which is itself read byte by byte.
 */
#include "game/replay/ByteCursor.hpp"

namespace Birdivane
{

std::uint8_t ByteCursor::byte(const char* what)
{
    if (at >= size)
        fail(std::string("the file ends before ") + what);
    return data[at++];
}

void ByteCursor::skip(std::size_t bytes, const char* what)
{
    // Comparing with what is left, rather than adding to the position, cannot overflow however
    // large the request.
    if (remaining() < bytes)
        fail(std::string("the file ends before ") + what);
    at += bytes;
}

std::uint64_t ByteCursor::fixed(unsigned bytes, const char* what)
{
    if (remaining() < bytes)
        fail(std::string("the file ends before ") + what);
    std::uint64_t value = 0;
    // bytes may be at most 8, as a ninth would shift by 64. The bytes 0x34 0x12 give 0x1234.
    for (unsigned i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(data[at + i]) << (8 * i);
    at += bytes;
    return value;
}

std::uint64_t ByteCursor::varint(const char* what)
{
    // Kept so that a number too large is reported at its first byte, not where reading stopped.
    const std::size_t start = at;
    std::uint64_t value = 0;
    // Ends within ten bytes: at shift 63 a byte with its top bit set is above 1 and so refused.
    // 0xAC 0x02 gives 44 + (2 << 7) = 300.
    for (unsigned shift = 0;; shift += 7)
    {
        const std::uint8_t next = byte(what);
        // The tenth group holds the 64th bit alone.
        if (shift == 63 && next > 1)
            throw Fault(start, std::string(what) + " is a number too large");
        value |= static_cast<std::uint64_t>(next & 0x7f) << shift;
        if ((next & 0x80) == 0)
            return value;
    }
}

std::int64_t ByteCursor::signedVarint(const char* what)
{
    const std::uint64_t zigzag = varint(what);
    // The low bit carries the sign: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
}

std::string ByteCursor::text(std::size_t longest, const char* what)
{
    const std::size_t start = at;
    const std::uint64_t length = varint(what);
    if (length > longest)
        throw Fault(start, std::string(what) + " is " + std::to_string(length) + " bytes long, more than " +
                               std::to_string(longest));
    if (length > remaining())
        fail(std::string("the file ends inside ") + what);
    std::string value(reinterpret_cast<const char*>(data + at), static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    return value;
}

std::size_t ByteCursor::count(std::size_t smallest, const char* what)
{
    const std::size_t start = at;
    const std::uint64_t number = varint(what);
    // Dividing avoids the overflow that number * smallest could meet: 10 bytes left at 3 each
    // allow 3. A smallest of 0 turns the check off.
    if (smallest > 0 && number > remaining() / smallest)
        throw Fault(start, std::string("the file counts ") + std::to_string(number) + " " + what + ", more than its " +
                               std::to_string(remaining()) + " remaining bytes can hold");
    return static_cast<std::size_t>(number);
}

} // namespace Birdivane
