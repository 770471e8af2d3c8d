// Plays one of the game's sounds through the game's own sound code at given volume
// levels, until it has sounded, then exits. The recording test runs it under OpenAL's
// wave writer and measures what came out.
//
//   sound_probe EVENT MASTER MUSIC EFFECTS EXTRA [CAR_X]
//
// EVENT: shot, softShot, splash, tick, lastSeconds, whistle, fanfare, music, birdsong,
// engine (placed at CAR_X across a 1920-pixel screen).
#include "engine/AssetManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/match/MatchSounds.hpp"

#include <SFML/Audio/Sound.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

using Birdivane::MatchSounds;

int main(int argc, char** argv)
{
    if (argc < 6)
    {
        std::cerr << "usage: sound_probe EVENT MASTER MUSIC EFFECTS EXTRA [CAR_X]\n";
        return 2;
    }
    const std::string event = argv[1];
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    MatchSounds::load();
    Quarnel::AssetManager::getInstance().loadSoundBuffer("gamePlayMusic", "../assets/sounds/POL-we-rock-short.wav");
    sounds.addMusic("gamePlayMusic");
    sounds.setMasterVolume(std::strtof(argv[2], nullptr));
    sounds.setMusicVolume(std::strtof(argv[3], nullptr));
    sounds.setSoundVolume(std::strtof(argv[4], nullptr));
    sounds.setExtraVolume(std::strtof(argv[5], nullptr));

    sf::Sound* playing = nullptr;
    if (event == "shot" || event == "softShot")
    {
        MatchSounds::playShot(event == "shot" ? 1.f : 0.f);
        playing = &sounds.getSound(MatchSounds::shotKey);
    }
    else if (event == "fanfare")
    {
        MatchSounds::startFanfare();
        playing = &sounds.getMusic(MatchSounds::fanfareKey);
    }
    else if (event == "music")
        playing = &sounds.getMusic("gamePlayMusic");
    else if (event == "birdsong")
        playing = &sounds.getExtraSound(MatchSounds::birdsongKey);
    else if (event == "engine")
    {
        const float carX = argc > 6 ? std::strtof(argv[6], nullptr) : 960.f;
        MatchSounds::placeEngine(sf::Vector2f(carX, 540.f), sf::Vector2f(1920.f, 1080.f));
        playing = &sounds.getExtraSound(MatchSounds::engineKey);
    }
    else if (sounds.hasSound(event))
        playing = &sounds.getSound(event);
    if (!playing)
    {
        std::cerr << "sound_probe: no event " << event << "\n";
        return 2;
    }
    if (playing->getStatus() != sf::Sound::Playing)
        playing->play();

    // The mixer runs in real time: wait while the sound plays, at most a second.
    for (int waited = 0; waited < 50 && playing->getStatus() == sf::Sound::Playing; ++waited)
        sf::sleep(sf::milliseconds(20));
    playing->stop();
    return 0;
}
