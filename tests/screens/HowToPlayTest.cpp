// The how-to-play panel: every picture shows the tile or sprite it names, cut where the
// asset generator paints it.
#include "ScreenDriver.hpp"
#include "core/Game.hpp"
#include "game/menu/HowToPlayPanel.hpp"
#include "gui/Picture.hpp"
#include "tools/assetgen/TileCatalog.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

using Birdivane::HowToPlayPanel;

// The ground tiles the panel shows are the generator's whole tiles of each kind (the winter
// set keeps the layout and paints its fairway as ice).
TEST(HowToPlay, TheGroundPicturesAreTheGeneratorsWholeTilesOfEachKind)
{
    const std::map<std::string, std::pair<std::string, int>> expected = {
        {"grassPicture", {"terrain.png", 0}},
        {"sandPicture", {"terrain.png", TileCatalog::sandFirst + TileCatalog::allCorners}},
        {"icePicture", {"winter.png", TileCatalog::fairwayFirst + TileCatalog::allCorners}},
        {"roadPicture", {"terrain.png", TileCatalog::roadLaneLeft}},
        {"waterPicture", {"terrain.png", TileCatalog::waterFirst + TileCatalog::allCorners}}};
    for (const auto& source : HowToPlayPanel::pictureSources)
    {
        const auto found = expected.find(source.picture);
        if (found == expected.end())
        {
            EXPECT_EQ(source.tile, -1) << source.picture << " is a whole sprite";
            continue;
        }
        EXPECT_EQ(std::string(source.file), "../assets/tiles/" + found->second.first) << source.picture;
        EXPECT_EQ(source.tile, found->second.second) << source.picture;
    }
}

TEST(HowToPlay, EveryPictureShowsItsTileOrSprite)
{
    ScreenDriver driver;
    driver.click("howToPlayButton");
    ASSERT_TRUE(driver.isOnScreen("howToPlayBack"));
    for (const auto& source : HowToPlayPanel::pictureSources)
    {
        const auto picture = Quarnel::Game::getInstance().gui.get<bgui::Picture>(source.picture);
        ASSERT_TRUE(picture) << source.picture;
        ASSERT_TRUE(picture->getTexture()) << source.picture;
        if (source.tile >= 0)
        {
            EXPECT_EQ(picture->getTexture()->getSize(), sf::Vector2u(32, 32)) << source.picture;
        }
        EXPECT_TRUE(driver.isOnScreen(source.picture)) << source.picture;
    }
    driver.click("howToPlayBack");
    EXPECT_TRUE(driver.isOnScreen("startButton"));
}

} // namespace
