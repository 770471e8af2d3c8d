#pragma once

#include "game/setup/SeatChoice.hpp"

namespace Birdivane
{

// How well a computer player plays. A stronger one has steadier hands, looks at more
// shots and follows each further, and may think a little longer per step of the game;
// every strength plays by the same means (its seat's controls, nothing else).
struct ComputerSkill
{
    // Spread (one standard deviation) of its aim, in degrees, and of its charge, as a
    // share of the charge it meant.
    float aimSpread;
    float chargeSpread;
    // How long it takes to aim before it moves the arrow, in steps of the game (a
    // person's moment of looking), drawn anew for every shot between these.
    int fewestAimSteps;
    int mostAimSteps;
    // Simulated steps it may think per step of the game: its share of a frame.
    int thinkStepsPerStep;
    // How many steps of a shot's roll it follows at most, and the speed (pixels per
    // second) below which it stops following and judges the rest of the roll by eye.
    int lookAheadSteps;
    float settledSpeed;
    // Points of the goal zone it aims at, charges tried again on a direct line, arrow
    // turns tried beside the best shot, directions tried all around, and how many of the
    // best shots it tries again with shaky hands before it trusts one.
    int goalPoints;
    int chargeRetries;
    int sideTurns;
    int directionsAround;
    int shakyChecks;
};

// The skill of a computer seat (Easy for any seat that is not a computer's).
const ComputerSkill& skillOf(SeatChoice choice);

} // namespace Birdivane
