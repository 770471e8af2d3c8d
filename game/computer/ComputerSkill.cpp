#include "game/computer/ComputerSkill.hpp"

namespace Birdivane
{

namespace
{

// Easy aims roughly and looks only two seconds down a roll, Normal is steady and looks
// four seconds, Hard is nearly exact and follows every roll to its end. Their thinking
// per step stays small beside a frame (see the frame benchmark's computer match).
const ComputerSkill easy{7.f, 0.14f, 120, 180, 16, 240, 30.f, 1, 1, 0, 0, 1};
const ComputerSkill normal{2.5f, 0.05f, 96, 150, 28, 480, 15.f, 3, 2, 1, 8, 2};
const ComputerSkill hard{0.6f, 0.015f, 84, 150, 40, 900, 6.f, 5, 3, 2, 16, 3};

} // namespace

const ComputerSkill& skillOf(SeatChoice choice)
{
    if (choice == SeatChoice::ComputerHard)
        return hard;
    if (choice == SeatChoice::ComputerNormal)
        return normal;
    return easy;
}

} // namespace Birdivane
