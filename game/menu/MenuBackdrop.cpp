/*
 * Builds the one object that draws the menu's background and logo, with the logo scaled to the
 * window's height.
 */
#include "game/menu/MenuBackdrop.hpp"

#include "core/Game.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "game/look/RenderLayers.hpp"
#include "game/panels/MenuScreenSupport.hpp"

namespace Birdivane
{

namespace
{

const std::string backgroundFile = "../assets/Background.png";
const std::string logoFile = "../assets/Velmorra.png";

// The logo's picture in pixels, and its height on the window as a share of a
// 1080-pixel window's.
constexpr float logoWidth = 512.f;
constexpr float logoHeight = 353.f;
constexpr float logoScaleAt1080 = 0.5f;

} // namespace

std::vector<std::string> MenuBackdrop::pictureFiles()
{
    // The same two files that make loads, so a picture added there belongs in this list too.
    return {backgroundFile, logoFile};
}

std::shared_ptr<Quarnel::GameObject> MenuBackdrop::make()
{
    using namespace Quarnel;
    AssetManager& assets = AssetManager::getInstance();
    auto object = std::make_shared<GameObject>();
    assets.loadTexture("background", backgroundFile);
    assets.loadTexture("logo", logoFile);

    addWindowBackground(*object, "background");
    const sf::Vector2f size = Game::getInstance().getLogicalSize();
    // At a height of 1080 the scale is 0.5 and the logo is 256 by 176.5; at 2160 both double, so
    // its share of the height stays the same.
    const float logoScale = size.y / 1080.f * logoScaleAt1080;
    // Taking the scaled size from the window's puts the corner at 1664, 903.5 on a 1920 by 1080
    // window.
    object->addComponent(std::make_shared<Component_Texture>(
        object.get(), "logo", static_cast<int>(logoWidth), static_cast<int>(logoHeight), RenderLayers::background,
        size.x - logoWidth * logoScale, size.y - logoHeight * logoScale, logoScale));
    return object;
}

} // namespace Birdivane
