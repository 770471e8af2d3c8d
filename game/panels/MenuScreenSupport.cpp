/*
 * Holds the steps menu screens share on entry and exit: background, click, music and clearing the
 * widgets. Sounds are found by key in shared managers, so loading comes before playing: a buffer
 * is loaded under its key, then registered under the same key, and later fetched by it.
 */
#include "game/panels/MenuScreenSupport.hpp"

#include "core/Game.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "engine/SoundManager.hpp"
#include "game/look/RenderLayers.hpp"

namespace Birdivane
{

void addWindowBackground(Quarnel::GameObject& object, const std::string& textureKey)
{
    const sf::Vector2f size = Quarnel::Game::getInstance().getLogicalSize();
    object.addComponent(std::make_shared<Quarnel::Component_Texture>(&object, textureKey, static_cast<int>(size.x),
                                                                     static_cast<int>(size.y),
                                                                     RenderLayers::background, 0.f, 0.f, 1.f));
}

void loadMenuSounds()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    assets.loadSoundBuffer("click", "../assets/sounds/impactWood_light_001.ogg");
    sounds.addSound("click");
    assets.loadSoundBuffer("menuMusic", "../assets/sounds/POL-change-short.wav");
    sounds.addMusic("menuMusic");
}

void startMenuSounds()
{
    loadMenuSounds();
    sf::Sound& music = Quarnel::SoundManager::getInstance().getMusic("menuMusic");
    music.setLoop(true);
    // Stopping rewinds the music, so it starts from the top even if it was paused midway.
    music.stop();
    music.play();
}

void playMenuClick()
{
    Quarnel::SoundManager::getInstance().getSound("click").play();
}

void leaveMenuScreen()
{
    Quarnel::SoundManager::getInstance().getMusic("menuMusic").stop();
    // This empties the whole gui, so the next screen must add its widgets after this call.
    Quarnel::Game::getInstance().gui.removeAllWidgets();
}

} // namespace Birdivane
