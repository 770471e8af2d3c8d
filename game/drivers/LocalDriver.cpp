/*
 * Builds a match from a replay's own setup or from NextMatch, then steps it and records it as it
 * goes. build comes before frame: it stores the run that the later calls use and starts the
 * recorder that the step listeners feed. The recording is kept when the clock runs out; leaving
 * returns earlier, without keeping it.
 */
#include "game/drivers/LocalDriver.hpp"

#include "game/drivers/MatchRun.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/replay/ReplayCourse.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <ctime>
#include <random>

namespace Birdivane
{

std::string LocalDriver::build(MatchRun& given)
{
    run = &given;
    const NextMatch& next = NextMatch::getInstance();
    const MatchRun::Hands& hands = run->getHands();
    // The plan, the record and the computers share this one value; drawing a second would leave
    // the record with a seed the match was not played from.
    const unsigned seed = hands.seeded ? hands.seed : std::random_device{}();
    const MatchRun::Plan plan =
        own ? MatchRun::Plan{own->folder, own->course, own->seats, own->options, seed, own->names}
            : MatchRun::Plan{next.getCourseFolder(), next.getCourseFile(), next.getSeats(), next.getOptions(), seed,
                             next.getNames()};
    // A refused course returns here, before the recorder starts and the card changes.
    if (std::string refusal = run->build(plan); !refusal.empty())
        return refusal;
    MatchRecord header;
    header.gameVersion = BIRDIVANE_VERSION;
    // A file name, never a path: the record names where it was played from instead.
    header.course = ReplayCourse::nameOf(plan.course);
    header.courseOrigin = plan.folder == NextMatch::assetFolder ? MatchRecord::CourseOrigin::CourseFolders
                                                                : MatchRecord::CourseOrigin::QuickPlay;
    ContentHash::ofFile(plan.folder + plan.course, header.courseHash);
    header.playedAt = static_cast<std::int64_t>(std::time(nullptr));
    header.seed = seed;
    header.seats = RecordedSeats::of(plan.seats, plan.names);
    header.options = RecordedOptions::of(plan.options);
    recorder.start(header);
    card = rulesLine(plan.options);
    // A tour's course says which one it is.
    if (const Tour& tour = next.getTour(); tour.isOn() && !own)
    {
        card += "  -  " + tourPlace(tour.courseNumber(), tour.courseCount(), plan.options.tourOrder);
        // Each score also shows the tour's total so far.
        for (const auto& player : run->getField().players)
            if (player->score && player->movement)
                player->score->setTourPoints(tour.pointsBefore(player->movement->getPlayerIndex()));
    }
    // Follows run->build, which clears earlier computers and makes the players these ones are
    // seated on.
    run->startComputers(seed);
    return "";
}

std::optional<MatchDriver::Ending> LocalDriver::frame(float deltaTime, const Asks& asks)
{
    if (asks.leave)
        return Ending{Ending::Kind::Left, {}, false, ""};
    if (asks.pause)
        askPause();
    MatchSteps::Listeners listeners;
    listeners.controlsRead = [this] { recorder.step(*run); };
    listeners.second = [this](std::uint64_t checksum) { recorder.check(checksum); };
    // With 3 steps asked and the clock running out in the second, the third is not run. Zero or
    // fewer run none.
    for (int count = asks.steps; count > 0; --count)
        if (run->step(deltaTime, listeners) == MatchSteps::Outcome::TimeUp)
        {
            const auto scores = run->scores();
            recorder.keep(scores);
            Ending ending{Ending::Kind::PlayedOut, {scores.begin(), scores.end()}, !own, ""};
            // Copied, not moved, so a later build on this driver still finds it.
            ending.rematch = own;
            return ending;
        }
    return std::nullopt;
}

void LocalDriver::askPause()
{
    // Without a built match there is nothing to toggle, so the request is dropped.
    if (run && run->isBuilt())
        run->pause(!run->getPhases().isPaused());
}

} // namespace Birdivane
