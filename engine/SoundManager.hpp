#pragma once

#include <SFML/Audio/Sound.hpp>

#include <map>
#include <string>

namespace Quarnel
{

// Every playable sound, one per key, in three categories (music, effects, extra: the
// course's ambience)
// with a level each under one master level. Levels are percentages; the volume a
// sound plays at grows with the square of master x category, so low settings stay
// usable instead of dropping off a cliff.
class SoundManager
{
public:
    // The one sound manager of the program, created on first use.
    static SoundManager& getInstance();

    // Adds a music sound for the asset key (once; a second add keeps the first).
    void addMusic(const std::string& key);

    // The music sound under the key; throws std::out_of_range when never added.
    sf::Sound& getMusic(const std::string& key);

    // Whether a music sound was added under the key.
    bool hasMusic(const std::string& key) const { return music.count(key) > 0; }

    // Adds an effect sound for the asset key (once).
    void addSound(const std::string& key);

    // The effect sound under the key; throws std::out_of_range when never added.
    sf::Sound& getSound(const std::string& key);

    // Whether an effect sound was added under the key.
    bool hasSound(const std::string& key) const { return sounds.count(key) > 0; }

    // Adds a sound of the extra category (ambience) for the asset key (once).
    void addExtraSound(const std::string& key);

    // The extra sound under the key; throws std::out_of_range when never added.
    sf::Sound& getExtraSound(const std::string& key);

    // Whether an extra sound was added under the key.
    bool hasExtraSound(const std::string& key) const { return extraSounds.count(key) > 0; }

    // Sets the master level and re-applies the three category levels.
    void setMasterVolume(float level);

    // Sets the music level and applies it to every music sound.
    void setMusicVolume(float level);

    // Sets the effects level and applies it to every effect sound.
    void setSoundVolume(float level);

    // Sets the third category's level and applies it to its sounds.
    void setExtraVolume(float level);

    // The stored levels, in percent.
    float getMasterVolume() const { return masterVolume; }
    float getMusicVolume() const { return musicVolume; }
    float getSoundVolume() const { return soundVolume; }
    float getExtraVolume() const { return extraVolume; }

    // The library volume (0 to 100) that a category level gives under the master level.
    float effectiveVolume(float categoryLevel) const;

private:
    SoundManager();

    void addTo(std::map<std::string, sf::Sound>& category, const std::string& key, float level);
    void applyLevel(std::map<std::string, sf::Sound>& category, float level);

    std::map<std::string, sf::Sound> extraSounds;
    std::map<std::string, sf::Sound> sounds;
    std::map<std::string, sf::Sound> music;
    float masterVolume = 40.f;
    float musicVolume = 100.f;
    float soundVolume = 100.f;
    float extraVolume = 100.f;
};

} // namespace Quarnel
