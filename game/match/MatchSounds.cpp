/*
 * Turns the state of a match into sound by comparing each update with the one before. start()
 * loads the sounds, notes the players' points and starts two ambience loops; until then listen(),
 * pause() and stop() do nothing. listen() reads the players and the clock, plays an effect where a
 * reading changed and moves the engine sound to the car. Shots and the fanfare come through static
 * calls, which use the same sound manager.
 */
#include "game/match/MatchSounds.hpp"

#include "core/Game.hpp"
#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "game/match/PlayerReadings.hpp"
#include "physics/Component_HitCircle.hpp"

#include <SFML/Audio/Sound.hpp>

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

// The last seconds are counted out loud from this many.
constexpr int countedSeconds = 10;
// The weakest shot still sounds at this share of the effects level.
constexpr float softestShot = 0.3f;

struct SoundFile
{
    const std::string* key;
    const char* file;
};

std::map<std::string, int>& playCounts()
{
    // One table for the whole program, built at first use: static calls and match objects count
    // into it alike, and a new match does not reset it.
    static std::map<std::string, int> counts;
    return counts;
}

void playEffect(const std::string& key)
{
    ++playCounts()[key];
    Quarnel::SoundManager::getInstance().getSound(key).play();
}

} // namespace

const std::string MatchSounds::shotKey = "shot";
const std::string MatchSounds::splashKey = "splash";
const std::string MatchSounds::tickKey = "pointTick";
const std::string MatchSounds::lastSecondsKey = "lastSeconds";
const std::string MatchSounds::whistleKey = "whistle";
const std::string MatchSounds::birdsongKey = "birdsong";
const std::string MatchSounds::engineKey = "carEngine";
const std::string MatchSounds::fanfareKey = "victoryFanfare";

// Loads its own sound, so it does not depend on load() having run. The stop() before play()
// matters when the fanfare was paused: play() alone would resume it in the middle.
void MatchSounds::startFanfare()
{
    Quarnel::AssetManager::getInstance().loadSoundBuffer(fanfareKey, "../assets/sounds/fanfare.ogg");
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    sounds.addMusic(fanfareKey);
    sf::Sound& fanfare = sounds.getMusic(fanfareKey);
    fanfare.setLoop(false);
    fanfare.stop();
    fanfare.play();
}

void MatchSounds::stopFanfare()
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    if (sounds.hasMusic(fanfareKey))
        sounds.getMusic(fanfareKey).stop();
}

void MatchSounds::load()
{
    const SoundFile effects[] = {{&shotKey, "../assets/sounds/shot.ogg"},
                                 {&splashKey, "../assets/sounds/splash.ogg"},
                                 {&tickKey, "../assets/sounds/pointTick.ogg"},
                                 {&lastSecondsKey, "../assets/sounds/lastSeconds.ogg"},
                                 {&whistleKey, "../assets/sounds/whistle.ogg"}};
    const SoundFile ambience[] = {{&birdsongKey, "../assets/sounds/birdsong.ogg"},
                                  {&engineKey, "../assets/sounds/carEngine.ogg"}};
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (const SoundFile& effect : effects)
    {
        assets.loadSoundBuffer(*effect.key, effect.file);
        sounds.addSound(*effect.key);
    }
    for (const SoundFile& loop : ambience)
    {
        assets.loadSoundBuffer(*loop.key, loop.file);
        sounds.addExtraSound(*loop.key);
        sounds.getExtraSound(*loop.key).setLoop(true);
    }
    // The engine is heard from where the car is; the birds are all around.
    sf::Sound& engine = sounds.getExtraSound(engineKey);
    // The position is taken from the listener, so placeEngine() can work around the origin. With
    // minimum distance 1 and attenuation 1, distance 1 gives full loudness and distance 2 gives 1
    // / (1 + 1) = half.
    engine.setRelativeToListener(true);
    engine.setMinDistance(1.f);
    engine.setAttenuation(1.f);
}

void MatchSounds::playShot(float chargeRatio)
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    // Before load() has registered the shot this returns early, and nothing is counted.
    if (!sounds.hasSound(shotKey))
        return;
    // A charge that is not finite counts as a tap, since a NaN would pass through clamp. A charge
    // of 0.5 gives 0.3 + 0.7 * 0.5 = 0.65 of the effects level and a pitch of 1.025.
    const float charge = std::isfinite(chargeRatio) ? std::clamp(chargeRatio, 0.f, 1.f) : 0.f;
    sf::Sound& shot = sounds.getSound(shotKey);
    // A full shot plays at the effects level; a tap is softer and a little higher.
    shot.setVolume(sounds.effectiveVolume(sounds.getSoundVolume()) * (softestShot + (1.f - softestShot) * charge));
    shot.setPitch(1.15f - 0.25f * charge);
    // Counted here because the shot sets its own volume and pitch and so does not go through
    // playEffect().
    ++playCounts()[shotKey];
    shot.play();
}

int MatchSounds::timesPlayed(const std::string& key)
{
    // Looked up with find(), so that asking about a key that never played adds no entry.
    const auto found = playCounts().find(key);
    return found == playCounts().end() ? 0 : found->second;
}

void MatchSounds::placeEngine(sf::Vector2f carCentre, sf::Vector2f screenSize)
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    // Written as !(size > 0) so that a NaN size is turned away along with zero and negative ones;
    // the engine then keeps its last place.
    if (!sounds.hasExtraSound(engineKey) || !(screenSize.x > 0.f) || !(screenSize.y > 0.f) ||
        !std::isfinite(carCentre.x) || !std::isfinite(carCentre.y))
        return;
    // Across: a direction from hard left to hard right. Down: the distance, from 1 in the
    // middle to 2 at the top or bottom edge, which halves the loudness.
    const float across = std::clamp(carCentre.x / screenSize.x * 2.f - 1.f, -1.f, 1.f);
    const float down = std::clamp(std::abs(carCentre.y / screenSize.y * 2.f - 1.f), 0.f, 1.f);
    // The point lies on a half circle in front of the listener with this radius, so moving across
    // changes the direction but not the loudness. A car at 1440 of 1920 across and in the middle
    // down has across 0.5 and is placed at about (0.5, 0, -0.87).
    const float distance = 1.f + down;
    sounds.getExtraSound(engineKey)
        .setPosition(across * distance, 0.f, -std::sqrt(1.f - across * across) * distance);
}

void MatchSounds::start(const std::vector<std::shared_ptr<Player>>& players)
{
    load();
    // Points already on the score are noted below, so they do not tick on the first listen(). The
    // water flag starts false, so a ball already back from the water then does splash.
    seen.assign(players.size(), Seen());
    for (std::size_t i = 0; i < players.size(); ++i)
        seen[i].points = wholePoints(*players[i]);
    lastRemaining = -1;
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    sounds.getExtraSound(birdsongKey).play();
    sounds.getExtraSound(engineKey).play();
    started = true;
}

void MatchSounds::listen(const std::vector<std::shared_ptr<Player>>& players, int remainingTime)
{
    if (!started)
        return;
    // A player added since the last call starts from 0 points and out of the water.
    seen.resize(players.size());
    bool splash = false;
    bool tick = false;
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        const long long points = wholePoints(*players[i]);
        const bool inWater = isBackFromWater(*players[i]);
        // Only the change into the water state counts, and several balls or points in one update
        // still make a single sound of each kind.
        splash = splash || (inWater && !seen[i].inWater);
        tick = tick || points > seen[i].points;
        // The latest points are kept, not the highest, so points won back after a loss tick again.
        seen[i] = {points, inWater};
    }
    if (splash)
        playEffect(splashKey);
    if (tick)
        playEffect(tickKey);

    // The first call after start() only notes the time, as -1 stands for no reading yet. After
    // that a change from 11 to 10 beeps, a repeated 10 is silent, and 1 to 0 blows the whistle.
    if (remainingTime != lastRemaining && lastRemaining != -1)
    {
        if (remainingTime == 0)
            playEffect(whistleKey);
        else if (remainingTime <= countedSeconds)
            playEffect(lastSecondsKey);
    }
    lastRemaining = remainingTime;

    if (auto car = Quarnel::GameObjectManager::getInstance().getObject("car"))
    {
        // The car's place in the logical picture, whatever size the window has.
        placeEngine(car->getPosition(), Quarnel::Game::getInstance().getLogicalSize());
    }
}

// Call it only when the pause state changes: play() resumes a paused loop where it stood, but
// starts a playing one again from its beginning.
void MatchSounds::pause(bool paused)
{
    if (!started)
        return;
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (const std::string* key : {&birdsongKey, &engineKey})
    {
        sf::Sound& loop = sounds.getExtraSound(*key);
        if (paused)
            loop.pause();
        else
            loop.play();
    }
}

void MatchSounds::stop()
{
    if (!started)
        return;
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    sounds.getExtraSound(birdsongKey).stop();
    sounds.getExtraSound(engineKey).stop();
    started = false;
}

} // namespace Birdivane
