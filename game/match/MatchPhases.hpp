#pragma once

namespace Birdivane
{

// The rhythm of a match apart from its rules: first a "who is who" card, then a 3-2-1
// countdown, then play with a short "Go!"; at any time a pause can hold everything. It is
// driven by the time each update gives it, so it works with any step length, and the
// match clock is started by the playing screen when play begins.
class MatchPhases
{
public:
    enum Phase
    {
        StartCard,
        Countdown,
        Playing
    };

    // Seconds the start card shows before the countdown.
    static constexpr float cardSeconds = 2.5f;
    // Seconds of the countdown: one per number.
    static constexpr float countdownSeconds = 3.f;
    // Seconds "Go!" stays on screen once play has begun.
    static constexpr float goSeconds = 0.8f;

    // Back to the start card, not paused.
    void restart();

    // Moves on by `deltaTime` seconds unless paused; true on the update in which play
    // begins. A broken time moves nothing.
    bool advance(float deltaTime);

    Phase getPhase() const { return phase; }

    // Whether the match runs: playing and not paused.
    bool isRunning() const { return phase == Playing && !paused; }

    bool isPaused() const { return paused; }

    // Pauses a running match or resumes a paused one.
    void togglePause() { paused = !paused; }

    // The number the countdown shows (3, 2 or 1), 0 outside the countdown.
    int countdownNumber() const;

    // Whether "Go!" shows: the first moments of play.
    bool showsGo() const { return phase == Playing && timeInPhase < goSeconds; }

private:
    Phase phase = StartCard;
    float timeInPhase = 0.f;
    bool paused = false;
};

} // namespace Birdivane
