/*
 * Plays a stored match again by letting a cursor over its record answer the controls and pauses. A
 * successful build has to come first: it creates the cursor, and without one a frame does nothing.
 * After that, ordinary frames, jumps and undrawn playback all go through the same single-step
 * routine, which moves the cursor, runs the match and compares checksums. The match ends when its
 * clock runs out, when the watcher leaves, or when rebuilding it for a backward jump is refused.
 */
#include "game/drivers/ReplayDriver.hpp"


#include "game/drivers/MatchRun.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "game/setup/ReplayPlayable.hpp"

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cmath>

namespace Birdivane
{

ReplayDriver::ReplayDriver(Source given) : source(std::move(given))
{
}

std::unique_ptr<ReplayDriver> ReplayDriver::toWatch(std::shared_ptr<const MatchRecord> record,
                                                    std::filesystem::path file)
{
    CourseSearch search;
    search.courseFolder = NextMatch::assetFolder;
    if (!file.empty())
        search.besideReplay = CourseSearch::folderOf(file);
    search.quickPlayFolder = NextMatch::getInstance().getQuickPlayFolder();
    search.ownFolder = CourseSearch::playerCourses();
    return std::make_unique<ReplayDriver>(
        Source{std::move(record), std::move(file), std::move(search), BIRDIVANE_VERSION, true});
}

std::string ReplayDriver::build(MatchRun& given)
{
    run = &given;
    // Dropping the cursor first means a refused build leaves none behind, so frame() and
    // playThrough() then do nothing. The counters restart too, because a backward jump comes
    // through here and meets the same checks again.
    cursor.reset();
    checks = 0;
    mismatchStep = -1;
    if (!source.record)
        return "no replay to play";
    const MatchRecord& record = *source.record;
    MatchOptions options;
    ReplayPlayable::Course course;
    if (std::string refusal = ReplayPlayable::check(record, source.search, source.version, options, course);
        !refusal.empty())
        return refusal;
    const MatchRun::Plan plan{course.folder, course.file, RecordedSeats::choices(record.seats), options,
                              static_cast<unsigned>(record.seed), RecordedSeats::names(record.seats)};
    if (std::string refusal = run->build(plan); !refusal.empty())
        return refusal;
    card = rulesLine(options);
    rematch = ReplayRematch{plan.folder, plan.course, plan.seats, plan.options, plan.names};
    // Only the record moves the balls: no key, pad or computer reaches them.
    cursor = std::make_unique<RecordCursor>(record);
    RecordCursor* playing = cursor.get();
    run->getControls().play([playing](unsigned seat) { return playing->seatBits(seat); });
    return "";
}

std::optional<MatchDriver::Ending> ReplayDriver::frame(float deltaTime, const Asks& asks)
{
    if (!cursor)
        return std::nullopt;
    if (asks.leave)
    {
        // Leaving shows how the watched match ended, as its record keeps it.
        remember();
        // The standings start as zeros for every possible seat, so a seat the record lacks shows
        // 0.
        Ending ending{Ending::Kind::Watched, std::vector<int>(MatchRecord::maxSeats, 0), false, ""};
        ending.backToShownResult = source.backToShownResult;
        ending.rematch = rematch;
        const auto& seats = source.record->seats;
        for (std::size_t seat = 0; seat < seats.size() && seat < ending.standings.size(); ++seat)
            ending.standings[seat] = seats[seat].finalScore;
        return ending;
    }
    if (asks.jumpSeconds != 0)
    {
        // With steps of 1/60 s, a second is 60 steps, so a jump of -10 s from step 300 aims at 300
        // - 600 = -300, which is clamped to 0. The sum is signed for that reason, and the record's
        // step count caps it at the other end.
        const long stepsPerSecond = std::lround(1.f / deltaTime);
        const long target = static_cast<long>(cursor->played()) + asks.jumpSeconds * stepsPerSecond;
        return seek(static_cast<std::uint32_t>(std::clamp(target, 0L, static_cast<long>(source.record->steps))),
                    deltaTime);
    }
    for (int count = asks.steps; count > 0; --count)
        if (auto ending = playStep(deltaTime))
            return ending;
    return std::nullopt;
}

std::optional<MatchDriver::Ending> ReplayDriver::playThrough(float deltaTime)
{
    while (cursor && !cursor->isDone())
        if (auto ending = playStep(deltaTime))
            return ending;
    return std::nullopt;
}

// Moves the cursor before the run, so the controls and pause the run sees belong to this step.
// Gives an ending only when the clock runs out.
std::optional<MatchDriver::Ending> ReplayDriver::playStep(float deltaTime)
{
    // The recorded match pauses and resumes where it did; no key pauses it.
    cursor->step();
    if (cursor->isPaused() != run->getPhases().isPaused())
        run->pause(cursor->isPaused());
    MatchSteps::Listeners listeners;
    listeners.played = [this] {
        if (!cursor->hasCheck())
            return;
        ++checks;
        // Only the first disagreement is kept: once mismatchStep is set, no further checksum is
        // computed, though checks goes on counting.
        if (mismatchStep < 0 && !cursor->checkMatches(run->checksum()))
        {
            mismatchStep = static_cast<long>(cursor->getStep());
            if (source.watched)
                sf::err() << "replay: the match went another way than recorded at step " << mismatchStep << std::endl;
        }
    };
    if (run->step(deltaTime, listeners) != MatchSteps::Outcome::TimeUp)
        return std::nullopt;
    remember();
    // These points come from the match just played, not from the record as they do on leaving.
    const auto scores = run->scores();
    Ending ending{Ending::Kind::PlayedOut, {scores.begin(), scores.end()}, false, ""};
    ending.backToShownResult = source.backToShownResult;
    ending.rematch = rematch;
    return ending;
}

std::optional<MatchDriver::Ending> ReplayDriver::seek(std::uint32_t played, float deltaTime)
{
    // A jump back builds the recorded match again from its first step; either way the
    // steps up to the moment are played unheard.
    if (played < cursor->played())
        if (std::string refusal = build(*run); !refusal.empty())
            return Ending{Ending::Kind::Stopped, {}, false, refusal};
    // Muting waits until the rebuild has succeeded, so a refusal cannot return with the sound off.
    // The loop also stops at an ending, and the volume is restored either way.
    const float volume = sf::Listener::getGlobalVolume();
    sf::Listener::setGlobalVolume(0.f);
    std::optional<Ending> ending;
    while (!ending && cursor->played() < played)
        ending = playStep(deltaTime);
    sf::Listener::setGlobalVolume(volume);
    return ending;
}

std::optional<MatchDriver::Progress> ReplayDriver::progress() const
{
    return Progress{cursor ? cursor->played() : 0, source.record ? source.record->steps : 0};
}

void ReplayDriver::remember() const
{
    // An unwatched run, such as a verification, leaves the last match's record alone.
    if (source.watched)
        NextMatch::getInstance().setLastRecord(source.record, source.file);
}

} // namespace Birdivane
