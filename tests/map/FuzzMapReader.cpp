// libFuzzer target: feeds arbitrary bytes to the map reader as a map file, a tileset
// file and, through the whole map check, to the tile and property arithmetic. Anything
// but a MapError escaping, a crash, a hang or a bad memory access is a fault.
//
//   tools/fuzz.sh SECONDS      (builds with clang into build-fuzz, runs this and the widget target)

#include "map/MapError.hpp"
#include "map/MapReader.hpp"
#include "map/ParseTmxMap.hpp"
#include "map/ParseTsxTileset.hpp"
#include "map/PictureSource.hpp"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

// Every picture exists and is 64 x 96 pixels, so tile arithmetic runs on any tile.
class AnyPictures : public Quarnel::PictureSource
{
public:
    bool load(const std::string& key, const std::string&) override { return stored.emplace(key, true).second; }
    bool has(const std::string& key) const override { return stored.count(key) > 0; }
    sf::Vector2u getSize(const std::string&) const override { return sf::Vector2u(64, 96); }
    void makeTransparent(const std::string&, sf::Color) override {}

private:
    std::map<std::string, bool> stored;
};

std::vector<char> zeroTerminated(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    return text;
}

const std::string& folder()
{
    static const std::string path = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("birdivane-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made.string() + "/";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> text = zeroTerminated(data, size);
    try
    {
        Quarnel::parseTmxMap(text.data(), "fuzz.tmx");
    }
    catch (const Quarnel::MapError&)
    {
    }

    text = zeroTerminated(data, size);
    try
    {
        Quarnel::TmxTileset tileset;
        std::vector<Quarnel::TmxNote> notes;
        Quarnel::parseTsxTileset(text.data(), "fuzz.tsx", tileset, notes);
    }
    catch (const Quarnel::MapError&)
    {
    }

    // The whole reading as the game does it; the same bytes also serve as any tileset
    // file the map names.
    std::ofstream(folder() + "fuzz.tmx", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    std::ofstream(folder() + "fuzz.tsx", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    try
    {
        AnyPictures pictures;
        Quarnel::MapReader(folder(), pictures).read("fuzz.tmx", sf::Vector2f(-64.f, -36.f));
    }
    catch (const Quarnel::MapError&)
    {
    }
    return 0;
}
