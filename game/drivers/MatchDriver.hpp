#pragma once

#include "core/StepSettings.hpp"
#include "game/setup/ReplayRematch.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Birdivane
{

class MatchRun;

// Where a match's inputs come from: this machine's people and computers, a record, or
// every machine of an online match. The screen that shows a match hands a driver what
// this machine asked for each step of the screen; the driver runs as many steps of the
// MatchRun as are due and says how the match ended. Nothing else needs to know which
// kind of driver it holds: what a match can do is asked of the driver.
class MatchDriver
{
public:
    // What this machine asked for at one step of the screen.
    struct Asks
    {
        // Pause or resume the match.
        bool pause = false;
        // Leave the match.
        bool leave = false;
        // Seconds to jump: negative back, positive forward, 0 for none.
        int jumpSeconds = 0;
        // Steps of the match asked for (a watched match at its speed); 1 for a match played.
        int steps = 1;
        // The most steps one frame may run (a machine behind catches up at most so much).
        int mostSteps = Quarnel::StepSettings{}.maxPerFrame;
    };

    // How a match ended, with the standings it ended on.
    struct Ending
    {
        enum class Kind
        {
            PlayedOut, // the clock ran out
            Watched,   // the watcher left a watched match
            Stopped,   // it could not go on; the notice says why
            Left       // this machine left it
        };
        Ending() = default;
        // An ending of this kind with the standings it ended on; it leads where the
        // screen's result leads unless its fields below say otherwise.
        Ending(Kind how, std::vector<int> points, bool inTour, std::string word)
            : kind(how), standings(std::move(points)), countsInTour(inTour), notice(std::move(word))
        {
        }

        Kind kind = Kind::PlayedOut;
        // Each seat's final points, seat 1 first.
        std::vector<int> standings;
        // Whether the match counts in a tour in force (one played on this machine does; a
        // watched or online match counts in none).
        bool countsInTour = false;
        std::string notice;
        // Whether a watched match leads back to the result it was watched from (the
        // victory screen keeps the standings it showed, a tour's among them).
        bool backToShownResult = false;
        // The match a rematch plays when it is not the menu's: a watched replay's (and a
        // match started from one), with the replay's course, seats and options.
        std::optional<ReplayRematch> rematch;
    };

    // Where a watched match stands, for its time bar.
    struct Progress
    {
        std::uint32_t played = 0;
        std::uint32_t total = 0;
    };

    virtual ~MatchDriver() = default;

    // Builds the match on `run`; the reason it is refused, or "".
    virtual std::string build(MatchRun& run) = 0;

    // A step of the screen's worth of match steps of deltaTime seconds each; the ending
    // once the match ended.
    virtual std::optional<Ending> frame(float deltaTime, const Asks& asks) = 0;

    // The start card's line of rules for the match.
    virtual std::string startCard() const = 0;

    // Whether the match can start again on this machine alone.
    virtual bool canRestart() const { return false; }

    // Pauses or resumes the match as this machine asks it: at once, or (online) with a
    // later step every machine runs. A watched match pauses where it was paused.
    virtual void askPause() {}

    // Whether this machine's pause key pauses the match (a watched match pauses itself).
    virtual bool pausesHere() const { return true; }

    // Where a watched match stands; none for a match being played.
    virtual std::optional<Progress> progress() const { return std::nullopt; }

    // A word shown over the match for a while (who dropped out of an online match); ""
    // for none. It counts its changes, so a still picture of the match is drawn again.
    virtual std::string passingNotice() const { return ""; }
    virtual unsigned long passingNoticeChanges() const { return 0; }

    // The first step at which the match went another way than its checks say; -1 when
    // every check so far agreed.
    virtual long mismatch() const { return -1; }
};

} // namespace Birdivane
