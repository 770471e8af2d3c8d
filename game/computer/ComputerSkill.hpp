#pragma once

#include "game/setup/SeatChoice.hpp"

namespace Birdivane
{

// How well a computer player plays. A stronger one has steadier hands, looks at more
// shots and follows each further, may think a little longer per step of the game, and
// reads more of what everyone sees (the zone's glide, how long it has rested); every
// strength plays by the same means (its seat's controls, nothing else).
struct ComputerSkill
{
    // Whom it drives out of the goal zone when their ball rests there.
    enum class Knocks
    {
        Nobody,
        Leaders, // those with at least its own points
        Anyone
    };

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
    // Whether it aims where a gliding zone will settle (or where it is now).
    bool readsGlide;
    // Whether it counts how long the zone has rested: when the zone will leave before a
    // shot could reach it, it plays to the spot nearest the course's other goal places
    // instead and waits there for the move.
    bool foreseesMoves;
    Knocks knocks;
    // Looks in a row that find nothing better than where it rests, after which it plays
    // its best dry shot all the same (0: it waits for as long as nothing is better).
    int restlessLooks;
};

// The skill of a computer seat (Easy for any seat that is not a computer's).
const ComputerSkill& skillOf(SeatChoice choice);

} // namespace Birdivane
