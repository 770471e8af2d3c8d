#pragma once

#include "game/panels/MenuCommandReader.hpp"

#include <array>
#include <cstddef>

namespace Birdivane
{

// The speeds a replay is watched at, slowest first, and the one it starts at.
struct ReplaySpeeds
{
    static constexpr std::array<float, 4> choices{0.5f, 1.f, 2.f, 4.f};
    static constexpr std::size_t normal = 1;
    // How far a jump back or forward goes.
    static constexpr int jumpSeconds = 10;
};

// The watcher's hands on a replay: pause, speed, jumps and leaving, from the keys and
// every pad (Space, P, Enter or a pad's first button or Start pauses; left and right
// jump 10 s; up and down change the speed; Escape or a pad's second button leaves).
// It decides how many recorded steps each step of the screen plays, so 0.5x plays one
// every other step and 4x four at once, and the match itself never sees the difference.
class ReplayViewer
{
public:
    // What the watcher asked for at one step of the screen, besides pause and speed.
    struct Asked
    {
        bool leave = false;
        // Seconds to jump: negative back, positive forward, 0 for none.
        int jumpSeconds = 0;
    };

    // Reads the latest latch once per step of the screen.
    Asked read(float deltaTime);

    // How many recorded steps to play at this step of the screen: none while paused.
    int stepsToPlay();

    // Pauses or goes on.
    void togglePause() { paused = !paused; }

    // One speed faster or slower, kept within the choices.
    void faster();
    void slower();

    // Whether the watcher paused the replay.
    bool isPaused() const { return paused; }

    // The speed the replay plays at (1 is as it was played).
    float getSpeed() const { return ReplaySpeeds::choices[speed]; }

private:
    MenuCommandReader reader;
    std::size_t speed = ReplaySpeeds::normal;
    bool paused = false;
    float owed = 0.f; // the part of a step a slow speed still owes
};

} // namespace Birdivane
