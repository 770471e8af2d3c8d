/*
 * Turns tile layer text into exactly the expected number of tile numbers, or a fault text.
 * Comma-separated text is read number by number straight into the result. Base64 text passes
 * through up to three stages: characters to bytes, an optional inflate, then four bytes to each
 * tile. Each stage returns false with the fault set, and the next one then does not run.
 */
#include "map/TileDataDecoder.hpp"

#include "map/NumberText.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace Quarnel
{

namespace
{

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r';
}

int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool decodeBase64Bytes(const char* text, std::size_t size, std::vector<unsigned char>& bytes, std::string& fault)
{
    // Four digits give three bytes; the extra 3 covers an incomplete last group, so the vector
    // does not need to grow while decoding.
    bytes.reserve(size / 4 * 3 + 3);
    std::uint32_t group = 0;
    int digits = 0;
    int padding = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '=')
        {
            ++padding;
            continue;
        }
        const int digit = base64Digit(c);
        // Once a '=' has been seen only more padding or white space may follow, so two padded
        // texts joined together are refused.
        if (digit < 0 || padding > 0)
        {
            fault = "tile data is not valid base64";
            return false;
        }
        // Each digit adds 6 bits, and four fill 24 bits, or three bytes. "AQAA" is 0, 16, 0, 0,
        // which makes 65536 and so the bytes 1, 0, 0.
        group = (group << 6) | static_cast<std::uint32_t>(digit);
        if (++digits == 4)
        {
            bytes.push_back(static_cast<unsigned char>(group >> 16));
            bytes.push_back(static_cast<unsigned char>(group >> 8));
            bytes.push_back(static_cast<unsigned char>(group));
            group = 0;
            digits = 0;
        }
    }
    // A last group of 2 or 3 digits carries 1 or 2 bytes; padding may close it.
    if (digits == 1 || padding > 2 || (padding > 0 && digits + padding != 4))
    {
        // One left-over digit has only 6 bits, too few for a byte. Padding may be left out
        // entirely, but if present it must fill the group to four: "AA" and "AA==" pass, "AA="
        // does not.
        fault = "tile data is not valid base64";
        return false;
    }
    // Two digits hold 12 bits, so the lowest 4 are dropped; three hold 18, so the lowest 2 are.
    if (digits == 2)
        bytes.push_back(static_cast<unsigned char>(group >> 4));
    else if (digits == 3)
    {
        bytes.push_back(static_cast<unsigned char>(group >> 10));
        bytes.push_back(static_cast<unsigned char>(group >> 2));
    }
    return true;
}

// Inflates a zlib or gzip stream, stopping once it holds more than `limit` bytes: the
// caller only needs to know that there are too many.
bool inflateBytes(const std::vector<unsigned char>& packed, bool gzip, std::size_t limit,
                  std::vector<unsigned char>& bytes, std::string& fault)
{
    z_stream stream{};
    // 15 is zlib's largest window; adding 16 makes it expect a gzip header and trailer instead of
    // zlib's.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK)
    {
        fault = "tile data could not be unpacked";
        return false;
    }
    stream.next_in = const_cast<unsigned char*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());

    const std::size_t chunk = 64 * 1024;
    int status = Z_OK;
    while (status == Z_OK)
    {
        // Checked before each step, so the output can pass the limit by one step at most, however
        // far the stream would expand.
        if (bytes.size() > limit)
            break;
        // Grow by half again each time, so a large layer is not copied over and over.
        const std::size_t used = bytes.size();
        // The step is 64 KiB until 128 KiB are held, then half of what is held: 200 KiB grows by
        // 100. The upper bound keeps the step within zlib's uInt counter.
        const std::size_t room = std::min<std::size_t>(std::max(chunk, used / 2), 1u << 30);
        bytes.resize(used + room);
        stream.next_out = bytes.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the part inflate did not fill, so that size() is the true output length for the
        // limit test and the next step.
        bytes.resize(used + (room - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the stream ends before its end marker
    }
    inflateEnd(&stream);
    // Passing the limit also counts as success here; the caller must compare the size itself.
    if (status == Z_STREAM_END || bytes.size() > limit)
        return true;
    fault = std::string(gzip ? "gzip" : "zlib") + "-compressed tile data is damaged or cut short";
    return false;
}

bool bytesToTiles(const std::vector<unsigned char>& bytes, std::size_t count, std::vector<int>& tiles,
                  std::string& fault)
{
    if (bytes.size() % 4 != 0)
    {
        fault = "tile data holds " + std::to_string(bytes.size()) + " bytes, not a whole number of 4-byte tiles";
        return false;
    }
    if (bytes.size() / 4 != count)
    {
        fault = TileDataDecoder::countFault(bytes.size() / 4, count);
        return false;
    }
    tiles.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The lowest byte comes first: 1, 0, 0, 128 gives 0x80000001, tile 1 with the top flip bit
        // set. The bytes are widened to unsigned first, so shifting by 24 cannot overflow a signed
        // int.
        const std::uint32_t number = static_cast<std::uint32_t>(bytes[4 * i]) |
                                     static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
        tiles[i] = static_cast<int>(number);
    }
    return true;
}

} // namespace

bool TileDataDecoder::decodeCsv(const char* text, std::size_t size, std::size_t count, std::vector<int>& tiles,
                                std::string& fault)
{
    tiles.clear();
    std::size_t found = 0;
    std::size_t i = 0;
    while (i < size)
    {
        // Runs of separators count as one, so a trailing comma or an empty line adds no tile.
        if (isSeparator(text[i]))
        {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < size && !isSeparator(text[i]))
            ++i;
        std::uint32_t number = 0;
        if (!readUnsigned32(text + start, text + i, number))
        {
            const std::string piece(text + start, std::min<std::size_t>(i - start, 24));
            fault = "tile " + std::to_string(found + 1) + " \"" + piece + "\" is not a tile number";
            return false;
        }
        // Numbers past the expected count are still checked and counted, but not stored, so the
        // fault can name the real total.
        if (found < count)
            tiles.push_back(static_cast<int>(number));
        ++found;
    }
    if (found != count)
    {
        fault = countFault(found, count);
        tiles.clear();
        return false;
    }
    return true;
}

bool TileDataDecoder::decodeBase64(const char* text, std::size_t size, const std::string& compression,
                                   std::size_t count, std::vector<int>& tiles, std::string& fault)
{
    std::vector<unsigned char> bytes;
    if (!decodeBase64Bytes(text, size, bytes, fault))
        return false;
    if (compression.empty())
        return bytesToTiles(bytes, count, tiles, fault);

    std::vector<unsigned char> unpacked;
    // Any compression name other than "gzip" and the empty one is unpacked as zlib. The limit is
    // the exact byte size wanted: 5000 tiles need 20000 bytes.
    if (!inflateBytes(bytes, compression == "gzip", count * 4, unpacked, fault))
        return false;
    // Unpacking stopped early in this case, so the real total is unknown and the message can only
    // say "more than".
    if (unpacked.size() > count * 4)
    {
        fault = "tile data holds more than " + std::to_string(count) + " tile numbers, " + std::to_string(count) +
                " expected";
        return false;
    }
    return bytesToTiles(unpacked, count, tiles, fault);
}

std::string TileDataDecoder::countFault(std::size_t found, std::size_t count)
{
    return "tile data holds " + std::to_string(found) + " tile numbers, " + std::to_string(count) + " expected";
}

} // namespace Quarnel
