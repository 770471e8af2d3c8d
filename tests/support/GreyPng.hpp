#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// A PNG file of one grey shade, `width` x `height` pixels, its rows compressed: a picture
// of thousands of pixels a side stays a few kilobytes on disk. With `headerOnly` the rows
// are left out: a file that only says its size, for a reader that must stop there.
inline std::string greyPng(unsigned width, unsigned height, bool headerOnly = false)
{
    const auto bigEndian = [](std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    };
    const auto chunk = [&](std::string& out, const std::string& type, const std::string& data) {
        bigEndian(out, static_cast<std::uint32_t>(data.size()));
        const std::string body = type + data;
        out += body;
        bigEndian(out, static_cast<std::uint32_t>(
                           crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    bigEndian(header, width);
    bigEndian(header, height);
    header += std::string{8, 0, 0, 0, 0}; // 8-bit grey, deflate, no filter per file, no interlace

    std::string file = "\x89PNG\r\n\x1a\n";
    chunk(file, "IHDR", header);
    if (headerOnly)
    {
        chunk(file, "IEND", "");
        return file;
    }

    // Each row is its filter byte (none) and a mid grey.
    std::vector<Bytef> rows;
    rows.reserve((static_cast<std::size_t>(width) + 1) * height);
    for (unsigned y = 0; y < height; ++y)
    {
        rows.push_back(0);
        rows.insert(rows.end(), width, 128);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<Bytef> packed(packedSize);
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));

    chunk(file, "IDAT", std::string(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize)));
    chunk(file, "IEND", "");
    return file;
}
