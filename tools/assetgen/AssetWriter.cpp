#include "AssetWriter.hpp"

#include "CourseBuilder.hpp"
#include "Palette.hpp"
#include "SpritePainter.hpp"
#include "TilesetPainter.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace
{
// One seed per family of assets, so that changing one family leaves the others' bytes alone.
constexpr std::uint32_t tilesSeed = 1301;
constexpr std::uint32_t spritesSeed = 2203;
constexpr std::uint32_t courseSeed = 3307;
} // namespace

AssetWriter::AssetWriter(std::string outputDir) : root(std::move(outputDir)) {}

std::string AssetWriter::pathOf(const std::string& relativePath) const
{
    const std::filesystem::path path = std::filesystem::path(root) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

void AssetWriter::save(const Canvas& canvas, const std::string& relativePath) const
{
    const std::string path = pathOf(relativePath);
    if (!canvas.toImage().saveToFile(path))
        throw std::runtime_error(path + ": cannot write the picture");
}

void AssetWriter::writeAll() const
{
    writePictures();
    writeSounds();
    writeCourse();
}

void AssetWriter::writePictures() const
{
    const TilesetPainter tiles(tilesSeed);
    save(tiles.terrain(), "tiles/terrain.png");
    save(tiles.wood(), "tiles/wood.png");
    save(tiles.decor(), "tiles/decor.png");

    const SpritePainter sprites(spritesSeed);
    save(sprites.missing(), "default.png");
    save(sprites.arrow(), "arrow.png");
    save(sprites.ball(Palette::ballRed), "sprites/ball_red.png");
    save(sprites.ball(Palette::ballBlue), "sprites/ball_blue.png");
    save(sprites.ball(Palette::ballYellow), "sprites/ball_yellow.png");
    save(sprites.ball(Palette::ballPurple), "sprites/ball_purple.png");
    save(sprites.goal(), "sprites/goal.png");
    save(sprites.car(), "sprites/car.png");
}

void AssetWriter::writeSounds() const {}

void AssetWriter::writeCourse() const
{
    const std::string path = pathOf("grassmap.tmx");
    std::ofstream file(path, std::ios::binary);
    file << CourseBuilder(courseSeed).tmx();
    if (!file)
        throw std::runtime_error(path + ": cannot write the course map");
}
