/*
 * Registers a click and a looping music track under fixed names in the shared sound manager;
 * startMenuSounds comes first, since playMenuClick and leaveMenuScreen fetch them by those names.
 */
#include "game/MenuScreenSupport.hpp"

#include "core/Game.hpp"
#include "engine/AssetManager.hpp"
#include "engine/SoundManager.hpp"

namespace Birdivane
{

void startMenuSounds()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    assets.loadSoundBuffer("click", "../assets/sounds/impactWood_light_001.ogg");
    sounds.addSound("click");
    assets.loadSoundBuffer("menuMusic", "../assets/sounds/POL-change-short.wav");
    sounds.addMusic("menuMusic");
    sf::Sound& music = sounds.getMusic("menuMusic");
    music.setLoop(true);
    // play() would resume a paused sound where it was; stop() rewinds it, so the music begins at
    // its start.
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
    Quarnel::Game::getInstance().gui.removeAllWidgets();
}

} // namespace Birdivane
