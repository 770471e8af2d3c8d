#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A throw-away asset folder for one test: map texts, tileset files and pictures are
// written into it, and it is removed again at the end of the test.
class MapFixture
{
public:
    MapFixture()
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() /
                 ("birdivane-map-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" +
                  std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }

    ~MapFixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    MapFixture(const MapFixture&) = delete;
    MapFixture& operator=(const MapFixture&) = delete;

    // The folder as the loader takes it, with a closing slash.
    std::string assets() const { return folder.string() + "/"; }

    void write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A picture of tiles `tile` pixels square, each filled with its own colour: tile k
    // (row by row) has red k * 10 + 10, green 200 and blue equal to its column.
    void writeTiles(const std::string& name, unsigned columns, unsigned rows, unsigned tile = 32) const
    {
        sf::Image image;
        image.create(columns * tile, rows * tile);
        for (unsigned y = 0; y < rows * tile; ++y)
            for (unsigned x = 0; x < columns * tile; ++x)
                image.setPixel(x, y, tileColour((y / tile) * columns + x / tile, x / tile));
        save(name, image);
    }

    void save(const std::string& name, const sf::Image& image) const
    {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        image.saveToFile(path.string());
    }

    static sf::Color tileColour(unsigned k, unsigned column)
    {
        return sf::Color(static_cast<sf::Uint8>(k * 10 + 10), 200, static_cast<sf::Uint8>(column));
    }

    std::filesystem::path folder;
};

// A map element with 32-pixel tiles around the given content.
inline std::string tmx(const std::string& content, int width = 4, int height = 2)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"32\" tileheight=\"32\">\n" + content + "</map>\n";
}

// Tile numbers as the editor's base64 text, packed as asked ("", "zlib" or "gzip").
inline std::string packTiles(const std::vector<unsigned>& tiles, const std::string& compression)
{
    std::vector<unsigned char> bytes;
    for (unsigned tile : tiles)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(tile >> shift));
    if (!compression.empty())
    {
        std::vector<unsigned char> packed(compressBound(static_cast<uLong>(bytes.size())) + 64);
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, compression == "gzip" ? 31 : 15, 8,
                     Z_DEFAULT_STRATEGY);
        stream.next_in = bytes.data();
        stream.avail_in = static_cast<uInt>(bytes.size());
        stream.next_out = packed.data();
        stream.avail_out = static_cast<uInt>(packed.size());
        deflate(&stream, Z_FINISH);
        packed.resize(stream.total_out);
        deflateEnd(&stream);
        bytes = packed;
    }
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        const unsigned a = bytes[i];
        const unsigned b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const unsigned c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const unsigned group = a << 16 | b << 8 | c;
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += i + 1 < bytes.size() ? digits[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return text;
}
