#include "AssetWriter.hpp"

#include "AmbienceDesigner.hpp"
#include "CourseBuilder.hpp"
#include "CourseCatalog.hpp"
#include "IconPainter.hpp"
#include "Palette.hpp"
#include "ScenePainter.hpp"
#include "SoundDesigner.hpp"
#include "SpritePainter.hpp"
#include "TilesetPainter.hpp"
#include "TuneComposer.hpp"
#include "WidgetPainter.hpp"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace
{
// One seed per family of assets, so that changing one family leaves the others' bytes alone.
constexpr std::uint32_t tilesSeed = 1301;
constexpr std::uint32_t spritesSeed = 2203;
constexpr std::uint32_t scenesSeed = 4409;
constexpr std::uint32_t soundsSeed = 5501;
constexpr std::uint32_t tunesSeed = 6607;
constexpr std::uint32_t widgetsSeed = 7703;
constexpr std::uint32_t ambienceSeed = 8803;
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
    writeCourses();
}

void AssetWriter::writePictures() const
{
    const TilesetPainter tiles(tilesSeed);
    save(tiles.terrain(), "tiles/terrain.png");
    save(tiles.wood(), "tiles/wood.png");
    save(tiles.decor(), "tiles/decor.png");
    // The same ground tiles in winter colours, for the winter course.
    save(TilesetPainter(tilesSeed, TerrainColours::winter()).terrain(), "tiles/winter.png");

    const SpritePainter sprites(spritesSeed);
    save(sprites.missing(), "default.png");
    save(sprites.arrow(), "arrow.png");
    save(sprites.ball(Palette::playerRed), "sprites/ball_red.png");
    save(sprites.ball(Palette::playerBlue), "sprites/ball_blue.png");
    save(sprites.ball(Palette::playerWhite), "sprites/ball_white.png");
    save(sprites.ball(Palette::playerPlum), "sprites/ball_plum.png");
    save(sprites.goal(), "sprites/goal.png");
    save(sprites.car(), "sprites/car.png");

    const ScenePainter scenes(scenesSeed);
    save(scenes.menuBackground(), "Background.png");
    save(scenes.logo(), "Velmorra.png");
    save(scenes.victory(), "Victory.png");

    // The widget files in GUIs/ are written by hand; the picture they name is made here.
    const WidgetPainter widgets(widgetsSeed);
    save(widgets.plank(), "GUIs/wood.png");

    // The desktop's icon sizes and the scalable mark; installed beside the desktop entry,
    // not read by the game itself.
    for (const int size : {64, 128, 256})
        save(IconPainter::picture(size), "icons/birdivane-" + std::to_string(size) + ".png");
    const std::string svgPath = pathOf("icons/birdivane.svg");
    std::ofstream svg(svgPath, std::ios::binary);
    svg << IconPainter::svg();
    if (!svg.flush())
        throw std::runtime_error(svgPath + ": cannot write the icon");
}

void AssetWriter::saveSound(const Signal& signal, const std::string& relativePath) const
{
    const std::string path = pathOf(relativePath);
    // SFML's Ogg writer numbers each stream with std::rand(); a fixed start makes the
    // files come out byte for byte the same on every run.
    // The file is written straight from the samples (no sound buffer), so making the
    // assets needs no audio device.
    std::srand(1);
    const std::vector<sf::Int16> pcm = signal.toPcm();
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, signal.rate(), 1))
        throw std::runtime_error(path + ": cannot write the sound");
    file.write(pcm.data(), pcm.size());
}

void AssetWriter::writeSounds() const
{
    const SoundDesigner effects(soundsSeed);
    saveSound(effects.blip(), "sounds/default.ogg");
    saveSound(effects.click(), "sounds/impactWood_light_001.ogg");
    for (int k = 0; k < 4; ++k)
        saveSound(effects.plank(k), "sounds/impactPlank_medium_00" + std::to_string(k) + ".ogg");
    saveSound(effects.shot(), "sounds/shot.ogg");
    saveSound(effects.splash(), "sounds/splash.ogg");
    saveSound(effects.tick(), "sounds/pointTick.ogg");
    saveSound(effects.beep(), "sounds/lastSeconds.ogg");
    saveSound(effects.whistle(), "sounds/whistle.ogg");

    const TuneComposer tunes(tunesSeed);
    saveSound(tunes.menuLoop(), "sounds/POL-change-short.wav");
    saveSound(tunes.matchLoop(), "sounds/POL-we-rock-short.wav");
    saveSound(tunes.fanfare(), "sounds/fanfare.ogg");

    const AmbienceDesigner ambience(ambienceSeed);
    saveSound(ambience.birdsong(), "sounds/birdsong.ogg");
    saveSound(ambience.carEngine(), "sounds/carEngine.ogg");
}

void AssetWriter::writeCourses() const
{
    // Each course carries its own seed in its plan.
    for (const CoursePlan& plan : CourseCatalog::all())
    {
        const std::string path = pathOf(plan.file);
        std::ofstream file(path, std::ios::binary);
        file << CourseBuilder(plan).tmx();
        if (!file)
            throw std::runtime_error(path + ": cannot write the course map");
    }
}
