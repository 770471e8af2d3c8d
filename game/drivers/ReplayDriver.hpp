#pragma once

#include "game/drivers/MatchDriver.hpp"
#include "game/replay/MatchRecord.hpp"
#include "game/replay/RecordCursor.hpp"
#include "game/setup/CourseSearch.hpp"

#include <array>
#include <filesystem>
#include <memory>

namespace Birdivane
{

// A recorded match played again from its record: the record answers every seat's
// controls and the pauses at each step, and the match's state is compared with every
// check the record keeps. Watched at a speed, jumped through and left with the recorded
// standings on a screen, or played through undrawn to verify it.
class ReplayDriver : public MatchDriver
{
public:
    // Where the record is played and who watches it.
    struct Source
    {
        std::shared_ptr<const MatchRecord> record;
        // The file it was read from, if any (kept as the last match's record with it).
        std::filesystem::path file;
        // Where its course is looked for (never where the record says), and the game's
        // version it plays as.
        CourseSearch search;
        std::string version;
        // Whether a person watches it: its end becomes the last match's record, and a
        // check that disagrees is told on the error stream.
        bool watched = true;
        // Whether its end leads back to the result it was watched from (a match watched
        // again from the victory screen, where a tour's total standings must stay) instead
        // of to the recorded match's own standings.
        bool backToShownResult = false;
    };

    explicit ReplayDriver(Source source);

    // A driver for a person to watch `record` (read from `file`, if from any) with, as
    // this version of the game: its course is looked for in the course folders, beside
    // the file and where this game's quick play lies.
    static std::unique_ptr<ReplayDriver> toWatch(std::shared_ptr<const MatchRecord> record,
                                                 std::filesystem::path file = {});

    // Its end leads back to the result it is watched from, not to its own standings.
    void leadBackToShownResult() { source.backToShownResult = true; }

    std::string build(MatchRun& run) override;
    std::optional<Ending> frame(float deltaTime, const Asks& asks) override;
    bool pausesHere() const override { return false; }
    std::string startCard() const override { return card; }
    std::optional<Progress> progress() const override;
    long mismatch() const override { return mismatchStep; }

    // Plays every recorded step left, or until the clock runs out; the ending if it ran out.
    std::optional<Ending> playThrough(float deltaTime);

    // The checks compared so far.
    std::uint32_t getChecks() const { return checks; }

private:
    std::optional<Ending> playStep(float deltaTime);
    std::optional<Ending> seek(std::uint32_t played, float deltaTime);
    void remember() const;

    Source source;
    MatchRun* run = nullptr;
    std::unique_ptr<RecordCursor> cursor;
    std::string card;
    // The match a rematch after watching plays: this record's course, seats and options.
    ReplayRematch rematch;
    std::uint32_t checks = 0;
    long mismatchStep = -1;
};

} // namespace Birdivane
