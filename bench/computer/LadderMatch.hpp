#pragma once

#include "game/setup/SeatChoice.hpp"

#include <array>
#include <string>

// One match of computer seats, undrawn and unheard, stepped as fast as the machine goes.
struct LadderMatch
{
    // What to play.
    struct Plan
    {
        std::string folder; // ending in a slash
        std::string course;
        Birdivane::SeatChoices seats;
        unsigned seed = 0;
        int seconds = 60;
    };

    // How it ended: the points of each seat and the seconds of play before each seat's
    // first shot (-1 for a seat that never shot); `refusal` when the course was refused.
    std::array<int, 4> points{};
    std::array<float, 4> firstShot{-1.f, -1.f, -1.f, -1.f};
    std::string refusal;

    // Plays a match to its end.
    static LadderMatch play(const Plan& plan);
};
