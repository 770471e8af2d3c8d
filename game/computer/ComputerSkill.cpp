#include "game/computer/ComputerSkill.hpp"

namespace Birdivane
{

namespace
{

using Knocks = ComputerSkill::Knocks;

// Easy aims roughly, looks only two seconds down a roll, chases the zone where it is and
// never knocks anyone out, but never stands about for long. Normal is steady, looks four
// seconds and knocks out the leaders, but also chases a gliding zone where it is. Hard is
// nearly exact and quick, follows every roll to its end, aims where a gliding zone will
// settle, knocks out anyone in its way and counts the zone's rest to wait for its next
// move amid the other places. Easy tries something after two looks that find nothing
// better than where it rests, the others after a few more. Their thinking
// per step stays small beside a frame (see the frame benchmark's computer match).
const ComputerSkill easy{8.f, 0.16f, 120, 180, 16, 240, 30.f, 1, 1, 0, 6, 1, false, false, Knocks::Nobody, 2};
const ComputerSkill normal{2.5f, 0.05f, 96, 150, 28, 480, 15.f, 3, 2, 1, 8, 2, false, false, Knocks::Leaders, 4};
const ComputerSkill hard{0.5f, 0.012f, 48, 90, 90, 900, 6.f, 5, 3, 2, 16, 3, true, true, Knocks::Anyone, 5};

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
