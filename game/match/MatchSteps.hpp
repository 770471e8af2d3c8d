#pragma once

#include "game/match/MatchField.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/PauseHold.hpp"

#include <cstdint>
#include <functional>

namespace Birdivane
{

// A match's steps as its rules run them, whoever watches: the start card and countdown,
// then play (the field's objects move, balls back from the water are freed, the clock
// counts) until the clock runs out, with the match's state checked once a second of play.
// The playing screen and a replay verified without a display step a match through this
// one class, so the two cannot step it apart.
class MatchSteps
{
public:
    // What a step asks of whoever runs it. Every listener may be left empty.
    struct Listeners
    {
        // Before the controls are read in a step of play (the computers move their hands).
        std::function<void()> beforeControls;
        // Once a step, before the field moves (the record takes the seats' controls).
        std::function<void()> controlsRead;
        // After the objects moved in a step of play, before balls are freed (sounds and
        // callouts hear what happened), with the whole seconds left.
        std::function<void(int remaining)> moved;
        // Once a second of play, with the match's checksum (kept by the record).
        std::function<void(std::uint64_t checksum)> second;
        // At the end of each step of play, after the field moved (a replay compares its
        // checks here).
        std::function<void()> played;
    };

    // How a step ended.
    enum class Outcome
    {
        Going,
        TimeUp // the clock ran out in this step
    };

    // Steps this field through these phases, its bodies held still by `hold` while paused.
    MatchSteps(MatchField& field, MatchPhases& phases, PauseHold& hold);

    // A new match: no step of play counted yet.
    void restart() { runningSteps = 0; }

    // One step of deltaTime seconds. The world's own physics step is not part of it: the
    // game loop runs it right after (or whoever steps the match, as the loop would).
    Outcome advance(float deltaTime, const Listeners& listeners);

    // Pauses or resumes the match itself (its clock and bodies); false when it already was so.
    bool pause(bool paused);

    // The steps of play so far.
    std::uint32_t getRunningSteps() const { return runningSteps; }

    // Steps of play between two checks of the match's state: one second.
    static constexpr std::uint32_t stepsPerCheck = 120;

private:
    void play(float deltaTime, const Listeners& listeners);

    MatchField& field;
    MatchPhases& phases;
    PauseHold& hold;
    std::uint32_t runningSteps = 0;
};

} // namespace Birdivane
