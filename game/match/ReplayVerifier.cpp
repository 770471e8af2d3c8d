#include "game/match/ReplayVerifier.hpp"

#include "core/StepSettings.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObjectManager.hpp"
#include "game/match/MatchBuilder.hpp"
#include "game/match/MatchChecksum.hpp"
#include "game/match/MatchSteps.hpp"
#include "game/match/Player.hpp"
#include "game/match/SeatControls.hpp"
#include "game/match/SeatScores.hpp"
#include "game/replay/RecordCursor.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "game/setup/ReplayPlayable.hpp"
#include "physics/PhysicsManager.hpp"

namespace Birdivane
{

ReplayVerifier::Outcome ReplayVerifier::verify(const MatchRecord& record, const CourseSearch& search,
                                               const std::string& version)
{
    Outcome outcome;
    MatchOptions options;
    ReplayPlayable::Course course;
    outcome.refusal = ReplayPlayable::check(record, search, version, options, course);
    if (!outcome.refusal.empty())
        return outcome;

    // The match is built and stepped as the playing screen does it, from the same seed.
    Quarnel::Component_GoalAreaMovement::sharedEngine().seed(static_cast<unsigned>(record.seed));
    MatchField field;
    MatchPhases phases;
    PauseHold hold;
    MatchSteps steps(field, phases, hold);
    outcome.refusal = MatchBuilder::build(course.folder, course.file, RecordedSeats::choices(record.seats), options,
                                          field, FieldDrawing::Undrawn);
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    // Sounds need an audio device and pictures a display; the match needs neither.
    physics.setHeard(false);
    if (outcome.refusal.empty())
    {
        RecordCursor cursor(record);
        SeatControls::getInstance().play([&cursor](unsigned seat) { return cursor.seatBits(seat); });
        MatchSteps::Listeners listeners;
        listeners.played = [&] {
            if (!cursor.hasCheck())
                return;
            ++outcome.checks;
            if (outcome.mismatchStep < 0 && !cursor.checkMatches(MatchChecksum::of(field)))
                outcome.mismatchStep = static_cast<long>(cursor.getStep());
        };
        const float stepLength = Quarnel::StepSettings{}.length;
        while (!cursor.isDone() && !outcome.finished)
        {
            cursor.step();
            steps.pause(cursor.isPaused());
            outcome.finished = steps.advance(stepLength, listeners) == MatchSteps::Outcome::TimeUp;
            // The points stand as the clock runs out, as the playing screen takes them:
            // the world's step after it pays a ball in the goal zone no more.
            if (outcome.finished)
                outcome.scores = SeatScores::of(field);
            physics.step(stepLength);
        }
        outcome.played = cursor.played();
        if (!outcome.finished)
            outcome.scores = SeatScores::of(field);
        SeatControls::getInstance().stopPlaying();
    }
    // Nothing of the match stays behind.
    hold.clear();
    field = MatchField();
    physics.clearShapes();
    physics.setHeard(true);
    Quarnel::GameObjectManager::getInstance().clear();
    return outcome;
}

} // namespace Birdivane
