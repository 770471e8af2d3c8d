#include "game/menu/HowToPlayPanel.hpp"

#include "gui/PictureHeader.hpp"
#include "core/Game.hpp"
#include "game/panels/PanelLoader.hpp"
#include "gui/Picture.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

namespace Birdivane
{

namespace
{

// The tile sets' layout, as the asset generator paints them.
constexpr int tileSize = 32;
constexpr int tilesPerRow = 16;

} // namespace

const std::string HowToPlayPanel::widgetFile = "../assets/GUIs/HowToPlay.txt";

// The ground tiles are whole tiles of their kind (every corner of the kind): grass is the
// plain grass tile, sand and water their full tiles, the road a lane, and ice the winter
// set's fairway, which is how the winter course paints its frozen ponds.
const HowToPlayPanel::PictureSource HowToPlayPanel::pictureSources[7] = {
    {"grassPicture", "../assets/tiles/terrain.png", 0},  {"sandPicture", "../assets/tiles/terrain.png", 47},
    {"icePicture", "../assets/tiles/winter.png", 31},    {"roadPicture", "../assets/tiles/terrain.png", 65},
    {"waterPicture", "../assets/tiles/terrain.png", 63}, {"goalPicture", "../assets/sprites/goal.png", -1},
    {"carPicture", "../assets/sprites/car.png", -1}};

void HowToPlayPanel::build(PanelLoader& panels, std::function<void()> back)
{
    group = panels.load(widgetFile, PanelStart::Hidden);
    panels.connectButton(widgetFile, "howToPlayBack", std::move(back));
    if (!panels.isReadable(widgetFile))
        return;
    for (const PictureSource& source : pictureSources)
    {
        const auto picture = Quarnel::Game::getInstance().gui.get<bgui::Picture>(source.picture);
        if (!picture)
        {
            sf::err() << widgetFile << ": no picture named \"" << source.picture << "\"; it is left out" << std::endl;
            continue;
        }
        const sf::IntRect area = source.tile < 0 ? sf::IntRect()
                                                 : sf::IntRect((source.tile % tilesPerRow) * tileSize,
                                                               (source.tile / tilesPerRow) * tileSize, tileSize, tileSize);
        auto texture = std::make_shared<sf::Texture>();
        // A picture that cannot be read leaves its frame empty; the words still tell.
        sf::Image image;
        std::string fault;
        if (!bgui::PictureHeader::load(source.file, image, fault))
        {
            if (!fault.empty())
                sf::err() << fault << std::endl;
            continue;
        }
        if (texture->loadFromImage(image, area))
            picture->setTexture(texture);
    }
}

} // namespace Birdivane
