/*
 * Adds up the seconds each update gives and changes phase at set limits, starting the sum again at
 * each change.
 */
#include "game/match/MatchPhases.hpp"

#include <cmath>

namespace Birdivane
{

void MatchPhases::restart()
{
    phase = StartCard;
    timeInPhase = 0.f;
    paused = false;
}

bool MatchPhases::advance(float deltaTime)
{
    if (paused || !std::isfinite(deltaTime) || deltaTime <= 0.f)
        return false;
    timeInPhase += deltaTime;
    // A call changes phase once at most, and time past the limit is dropped.
    if (phase == StartCard && timeInPhase >= cardSeconds)
    {
        phase = Countdown;
        timeInPhase = 0.f;
    }
    else if (phase == Countdown && timeInPhase >= countdownSeconds)
    {
        phase = Playing;
        timeInPhase = 0.f;
        return true;
    }
    // Long enough to stop "Go!" showing, short enough never to overflow.
    if (phase == Playing && timeInPhase > goSeconds)
        timeInPhase = goSeconds;
    return false;
}

int MatchPhases::countdownNumber() const
{
    if (phase != Countdown)
        return 0;
    // At 0.4 s this gives 3, at 2.9 s it gives 1; advance() leaves the countdown at 3 s.
    return static_cast<int>(countdownSeconds - std::floor(timeInPhase));
}

} // namespace Birdivane
