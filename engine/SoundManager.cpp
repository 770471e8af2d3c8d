/*
 * Holds the sounds of three categories and keeps their playing volumes in step with the stored
 * levels. Adding a sound or setting a level goes through applyLevel, which works out one volume
 * and gives it to the whole category. The levels are stored as set, and the master level is mixed
 * in only when a volume is computed.
 */
#include "engine/SoundManager.hpp"

#include "engine/AssetManager.hpp"

#include <stdexcept>

namespace Quarnel
{

namespace
{

// Looks the key up without inserting, so asking for an unknown sound can't leave an empty one in
// the map.
sf::Sound& findSound(std::map<std::string, sf::Sound>& category, const std::string& key)
{
    auto found = category.find(key);
    if (found == category.end())
        throw std::out_of_range("invalid map<K, T> key");
    return found->second;
}

} // namespace

SoundManager& SoundManager::getInstance()
{
    static SoundManager instance;
    return instance;
}

SoundManager::SoundManager()
{
    // The buffers our sounds play live in the asset manager; creating it first makes
    // it outlive this manager at program exit.
    AssetManager::getInstance();
}

void SoundManager::addTo(std::map<std::string, sf::Sound>& category, const std::string& key, float level)
{
    if (category.count(key))
        return;
    category.emplace(key, sf::Sound(AssetManager::getInstance().getSoundBuffer(key)));
    // The new sound takes its category's volume at once.
    applyLevel(category, level);
}

void SoundManager::addMusic(const std::string& key)
{
    addTo(music, key, musicVolume);
}

sf::Sound& SoundManager::getMusic(const std::string& key)
{
    return findSound(music, key);
}

void SoundManager::addSound(const std::string& key)
{
    addTo(sounds, key, soundVolume);
}

sf::Sound& SoundManager::getSound(const std::string& key)
{
    return findSound(sounds, key);
}

void SoundManager::addExtraSound(const std::string& key)
{
    addTo(extraSounds, key, extraVolume);
}

sf::Sound& SoundManager::getExtraSound(const std::string& key)
{
    return findSound(extraSounds, key);
}

void SoundManager::setMasterVolume(float level)
{
    // The master level is stored first, because the three setters below read it while they
    // re-apply their own unchanged levels.
    masterVolume = level;
    setMusicVolume(musicVolume);
    setSoundVolume(soundVolume);
    setExtraVolume(extraVolume);
}

void SoundManager::setMusicVolume(float level)
{
    musicVolume = level;
    applyLevel(music, level);
}

void SoundManager::setSoundVolume(float level)
{
    soundVolume = level;
    applyLevel(sounds, level);
}

void SoundManager::setExtraVolume(float level)
{
    extraVolume = level;
    applyLevel(extraSounds, level);
}

float SoundManager::effectiveVolume(float categoryLevel) const
{
    // With the master at 40 and a category at 100, x is 0.4 and the volume 16; halving the
    // category to 50 gives x 0.2 and volume 4, a quarter as much.
    const float x = masterVolume / 100.f * categoryLevel / 100.f;
    return 100.f * x * x;
}

void SoundManager::applyLevel(std::map<std::string, sf::Sound>& category, float level)
{
    const float volume = effectiveVolume(level);
    for (auto& entry : category)
        entry.second.setVolume(volume);
}

} // namespace Quarnel
