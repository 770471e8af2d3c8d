#pragma once

#include "core/FixedSteps.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/setup/SeatChoice.hpp"

#include <random>
#include <string>
#include <vector>

// A real match of the playing screen on a course, with its seats played as chosen, run
// step by step as the game's loop runs it (the screen's update, the physics step, the
// input latch) without drawing. The computers' choices and the goal zone's moves come
// from the seed, so a match repeats exactly. Nobody touches the keyboard.
class ComputerMatch
{
public:
    // Builds the match and plays past the start card and countdown.
    ComputerMatch(const Birdivane::SeatChoices& seats, unsigned seed,
                  const Birdivane::ComputerSeats::HandsMaker& handsMaker = {},
                  const std::string& course = "grassmap.tmx");

    // Leaves the playing screen.
    ~ComputerMatch();

    ComputerMatch(const ComputerMatch&) = delete;
    ComputerMatch& operator=(const ComputerMatch&) = delete;

    // One step of the game; `beforeStep` (when given) runs first.
    void step();

    // Plays this many seconds of the match in steps (stops early when the clock ends).
    void play(float seconds);

    // The playing screen.
    Birdivane::GameplayState& screen() { return state; }

    // Every player's score, in seat order.
    std::vector<float> scores() const;

    // The length of a step.
    float stepLength() const;

private:
    Birdivane::GameplayState state;
    std::mt19937 goalRandom;
};
