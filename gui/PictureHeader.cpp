#include "gui/PictureHeader.hpp"

#include "gui/OutsideFile.hpp"
#include "gui/PictureFormat.hpp"

#include <SFML/Graphics/Image.hpp>

#include <array>
#include <cstdint>
#include <cstring>

namespace bgui
{

namespace
{

using Bytes = std::array<unsigned char, 26>;

std::uint32_t bigEndian(const unsigned char* at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | at[i];
    return value;
}

std::uint32_t littleEndian(const unsigned char* at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

// A JPEG names its size in its first start-of-frame segment; the segments before it are
// skipped by their lengths.
bool readJpegSize(const std::string& bytes, sf::Vector2u& size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 2;
    // Far more segments than any picture has before its frame: a file of empty ones ends.
    for (int segment = 0; segment < 1000; ++segment)
    {
        if (bytes.size() < at + 4 || data[at] != 0xFF)
            return false;
        const unsigned kind = data[at + 1];
        const std::uint32_t length = bigEndian(data + at + 2, 2);
        if (length < 2)
            return false;
        const bool isFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (isFrame)
        {
            if (bytes.size() < at + 9)
                return false;
            const unsigned char* frame = data + at + 4;
            size = sf::Vector2u(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
            return true;
        }
        at += 2 + length;
    }
    return false;
}

} // namespace

bool PictureHeader::readSize(const std::string& bytes, sf::Vector2u& size)
{
    Bytes head{};
    const std::size_t got = bytes.size() < head.size() ? bytes.size() : head.size();
    std::memcpy(head.data(), bytes.data(), got);
    if (got >= 2 && head[0] == 0xFF && head[1] == 0xD8)
        return readJpegSize(bytes, size);

    // PNG: the signature, then the IHDR chunk with width and height.
    if (got >= 24 && std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(&head[12], "IHDR", 4) == 0)
    {
        size = sf::Vector2u(bigEndian(&head[16], 4), bigEndian(&head[20], 4));
        return true;
    }
    // GIF: the logical screen's width and height.
    if (got >= 10 && (std::memcmp(head.data(), "GIF87a", 6) == 0 || std::memcmp(head.data(), "GIF89a", 6) == 0))
    {
        size = sf::Vector2u(littleEndian(&head[6], 2), littleEndian(&head[8], 2));
        return true;
    }
    // BMP with an info header of 40 bytes or more: signed width and height (a negative
    // height is a picture stored top row first).
    if (got >= 26 && head[0] == 'B' && head[1] == 'M' && littleEndian(&head[14], 4) >= 40)
    {
        const auto side = [](std::uint32_t value) {
            const std::int64_t signedValue = static_cast<std::int32_t>(value);
            return static_cast<unsigned>(signedValue < 0 ? -signedValue : signedValue);
        };
        size = sf::Vector2u(side(littleEndian(&head[18], 4)), side(littleEndian(&head[22], 4)));
        return true;
    }
    return false;
}

std::string PictureHeader::sizeFault(sf::Vector2u size)
{
    if (size.x <= maxSide && size.y <= maxSide)
        return "";
    return "the picture is " + std::to_string(size.x) + " x " + std::to_string(size.y) + " pixels, more than the " +
           std::to_string(maxSide) + " x " + std::to_string(maxSide) + " the game takes";
}

std::string PictureHeader::bytesFault(const std::string& bytes)
{
    if (std::string format = unreadablePictureFormat(bytes); !format.empty())
        return format;
    sf::Vector2u size;
    return readSize(bytes, size) ? sizeFault(size) : "";
}

std::string PictureHeader::fileFault(const std::string& path)
{
    std::string bytes;
    std::string fault;
    if (!OutsideFile::read(path, OutsideFile::Bounds::picture, bytes, fault))
        return fault;
    return bytesFault(bytes);
}

bool PictureHeader::load(const std::string& path, sf::Image& image, std::string& fault)
{
    std::string bytes;
    if (!OutsideFile::read(path, OutsideFile::Bounds::picture, bytes, fault))
        return false;
    fault = bytesFault(bytes);
    if (!fault.empty())
    {
        fault = path + ": " + fault;
        return false;
    }
    if (bytes.empty() || !image.loadFromMemory(bytes.data(), bytes.size()))
    {
        // The decoder's own complaint does not say which file it was.
        fault = path + ": " + (bytes.empty() ? "is empty" : "is no picture the game can read");
        return false;
    }
    fault = sizeFault(image.getSize());
    if (!fault.empty())
    {
        fault = path + ": " + fault;
        image = sf::Image();
        return false;
    }
    return true;
}

} // namespace bgui
