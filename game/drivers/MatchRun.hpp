#pragma once

#include "game/computer/ComputerSeats.hpp"
#include "game/match/FieldDrawing.hpp"
#include "game/match/MatchField.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/MatchSteps.hpp"
#include "game/match/PauseHold.hpp"
#include "game/match/SeatControls.hpp"
#include "game/replay/MatchRecord.hpp"
#include "game/setup/MatchOptions.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/setup/SeatChoice.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Birdivane
{

class FieldCopy;

// One built match, drawn or undrawn: its field, phases, pause hold, steps, computers and
// the seats' controls. Whoever feeds it (a driver) builds it, moves it a step at a time
// and pauses it; whoever shows it (the playing screen) only listens. It steps the world
// right after each step of the match, so a step of the match is always one of the world,
// at any speed a match is watched or played at.
class MatchRun
{
public:
    // What a match is built from.
    struct Plan
    {
        std::string folder; // the course folder, ending in a slash
        std::string course;
        SeatChoices seats;
        MatchOptions options;
        unsigned seed = 0; // every random number of the match is drawn from it
        SeatNames names;   // typed or as recorded (PlayerName::recorded); "" where none was given
    };

    // Who shows the match and how: each listener may be left empty.
    struct Watch
    {
        // The field was built (again: a rewind builds it anew).
        std::function<void()> built;
        // The match paused or resumed.
        std::function<void(bool paused)> paused;
        // After the objects moved in a step of play, with the whole seconds left.
        std::function<void(int remaining, float deltaTime)> moved;
    };

    // The computers' hands and seed; tests and the benchmark set them.
    struct Hands
    {
        ComputerSeats::HandsMaker maker;
        // The computers' seed, or none for the match's own.
        bool seeded = false;
        unsigned seed = 0;
        // Whether computers think and act at all.
        bool awake = true;
        // The length of a step, for the computers' foresight.
        float stepLength = 1.f / 120.f;
    };

    explicit MatchRun(FieldDrawing drawing = FieldDrawing::Drawn);
    // Leaves the field as it is: its owner clears it (the screen when it is left).
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // Builds the match from its plan; the reason when the course is refused, else "".
    std::string build(const Plan& plan);

    // Starts the match's computers, on the seats `here` names when given.
    void startComputers(unsigned seed, const std::function<bool(unsigned seat)>& here = {});

    // A computer takes over the seat of the player at `index` from the next step.
    void handToComputer(std::size_t index, unsigned seed);

    // One step of the match, then the world's: the computers move their hands, the
    // listeners given hear the step (with the screen's own), the bodies move. The step
    // the clock runs out in ends the match: its world stands, so its points stand too.
    MatchSteps::Outcome step(float deltaTime, MatchSteps::Listeners listeners);

    // Pauses or resumes the match (its clock, bodies and the watch); false when it already was so.
    bool pause(bool paused);

    // The checksum of the match's state as it stands.
    std::uint64_t checksum() const;

    // Each seat's points as they stand, seat 1 first (0 for a seat nobody plays).
    std::array<int, MatchRecord::maxSeats> scores() const;

    // A private copy of the field, for a computer to foresee shots.
    std::unique_ptr<FieldCopy> copyField() const;

    // Drops the computers, objects, drawables and shapes; the match can be built again.
    void clear();

    // Whether a match stands built.
    bool isBuilt() const { return !field.objects.empty(); }

    void setWatch(Watch given) { watch = std::move(given); }
    // Called after each step of the match, before the world's: a test's hand on a body.
    void setBeforeWorld(std::function<void()> given) { beforeWorld = std::move(given); }
    void setHands(Hands given) { hands = std::move(given); }
    const Hands& getHands() const { return hands; }

    // The plan the match was built from.
    const Plan& getPlan() const { return plan; }
    const MatchField& getField() const { return field; }
    const MatchPhases& getPhases() const { return phases; }
    const ComputerSeats& getComputers() const { return computers; }

    // What every seat's controls read; a driver answers them.
    SeatControls& getControls() { return controls; }

private:
    FieldDrawing drawing;
    Plan plan;
    Watch watch;
    std::function<void()> beforeWorld;
    Hands hands;
    MatchField field;
    MatchPhases phases;
    PauseHold hold;
    MatchSteps steps{field, phases, hold};
    ComputerSeats computers;
    SeatControls controls;
};

} // namespace Birdivane
