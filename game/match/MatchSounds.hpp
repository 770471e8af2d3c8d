#pragma once

#include <SFML/System/Vector2.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Birdivane
{

class Player;

// The sounds of a match beyond its music and the wall knocks: the shot (louder and
// higher the stronger it is), the splash of a ball in the water, a tick for every point
// earned in the goal zone, a beep for each of the last ten seconds and the final whistle.
// Under them the course's ambience, birdsong and the passing car's engine, plays in the
// extra volume category; the engine is placed where the car is on screen.
//
// A MatchSounds listens to the match once per update and plays what changed since the
// last one; it never changes the match.
class MatchSounds
{
public:
    // Sound keys (the asset and the sound manager use the same).
    static const std::string shotKey;
    static const std::string splashKey;
    static const std::string tickKey;
    static const std::string lastSecondsKey;
    static const std::string whistleKey;
    static const std::string birdsongKey;
    static const std::string engineKey;

    static const std::string fanfareKey;

    // Loads and registers every match sound (once; later calls change nothing).
    static void load();

    // Plays the winner's fanfare once from the start (music category).
    static void startFanfare();

    // Stops the fanfare if it was ever started.
    static void stopFanfare();

    // Plays the shot for a charge of `chargeRatio` (0 to 1) of the full charge.
    static void playShot(float chargeRatio);

    // Places the car's engine at a point of a screen of `screenSize`: left or right by
    // its place across, farther (quieter) the farther it is from the middle down.
    static void placeEngine(sf::Vector2f carCentre, sf::Vector2f screenSize);

    // How many times the effect under the key was started by a match event since the
    // program began (the sounds themselves may be over by the time anyone asks).
    static int timesPlayed(const std::string& key);

    // Loads the sounds, remembers the players' scores and starts the ambience.
    void start(const std::vector<std::shared_ptr<Player>>& players);

    // Plays the sounds of what happened since the last call: splashes, points, the last
    // seconds and the whistle; moves the engine with the car.
    void listen(const std::vector<std::shared_ptr<Player>>& players, int remainingTime);

    // Pauses or resumes the ambience with the match.
    void pause(bool paused);

    // Stops the ambience.
    void stop();

private:
    struct Seen
    {
        long long points = 0;
        bool inWater = false;
    };
    std::vector<Seen> seen;
    int lastRemaining = -1;
    bool started = false;
};

} // namespace Birdivane
