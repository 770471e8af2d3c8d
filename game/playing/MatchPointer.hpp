#pragma once

namespace Birdivane
{

// The mouse pointer over a match: hidden while the match runs, so it never stands over
// the field; shown on the pause panel, for a while after the mouse moves, and again when
// the match is left.
class MatchPointer
{
public:
    // How long the pointer stays after the mouse last moved in play, in seconds.
    static constexpr float shownAfterMove = 2.f;

    // Hides the pointer (a match begins).
    void start();

    // One step of the match: shown while paused or just after a move, else hidden.
    void step(float deltaTime, bool paused);

    // Shows the pointer (the match is left).
    void stop();

private:
    unsigned long seenMoves = 0;
    float shownFor = 0.f;
};

} // namespace Birdivane
