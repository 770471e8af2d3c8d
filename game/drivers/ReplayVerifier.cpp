#include "game/drivers/ReplayVerifier.hpp"

#include "core/StepSettings.hpp"
#include "game/drivers/MatchRun.hpp"
#include "game/drivers/ReplayDriver.hpp"

#include <memory>

namespace Birdivane
{

ReplayVerifier::Outcome ReplayVerifier::verify(const MatchRecord& record, const CourseSearch& search,
                                               const std::string& version)
{
    // The match is built and stepped by the same driver the playing screen watches it
    // through, only undrawn and unheard.
    Outcome outcome;
    MatchRun run(FieldDrawing::Undrawn);
    ReplayDriver driver({std::make_shared<const MatchRecord>(record), {}, search, version, false});
    outcome.refusal = driver.build(run);
    if (outcome.refusal.empty())
    {
        const std::optional<MatchDriver::Ending> ending = driver.playThrough(Quarnel::StepSettings{}.length);
        outcome.finished = ending.has_value();
        outcome.played = driver.progress()->played;
        outcome.checks = driver.getChecks();
        outcome.mismatchStep = driver.mismatch();
        // The points stand as the clock runs out, or where the record stops.
        outcome.scores = run.scores();
    }
    // Nothing of the match stays behind.
    run.clear();
    return outcome;
}

} // namespace Birdivane
