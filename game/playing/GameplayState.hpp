#pragma once

#include "core/GameState.hpp"
#include "game/drivers/MatchDriver.hpp"
#include "game/drivers/MatchRun.hpp"
#include "game/match/MatchCallouts.hpp"
#include "game/match/MatchSounds.hpp"
#include "game/panels/NoticeBanner.hpp"
#include "game/panels/StillLook.hpp"
#include "game/playing/MatchPointer.hpp"
#include "game/playing/PausePanel.hpp"
#include "game/playing/ReplayViewer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Birdivane
{

class Component_Timer;

// The playing screen: it shows the match the driver it is handed feeds (AskedMatch; a
// match on this machine when none was asked for) and only wires it: this machine's keys
// and pause panel (or a watcher's keys, for a match that shows its progress) become the
// driver's asks, the driver runs the steps, the match's end goes to the victory screen,
// the tour card or the notice board, and the screen draws it. A match opens with a "who is
// who" card and a 3-2-1 countdown; P (or a pad's Start) pauses it behind a panel (Resume,
// Restart where the driver can, Leave), Escape leaves.
class GameplayState : public Quarnel::GameState
{
public:
    GameplayState();
    ~GameplayState() override;

    // Takes the asked driver and builds its match; a refused one is told (see update).
    void init() override;

    // One step of the screen. The keys are read first, in this order: a press on the
    // pause panel is the step's only ask; otherwise Escape leaves (nothing more is played
    // in that step), then P, a pad's Start or the panel's Back pause or resume, then the
    // driver plays the step's worth of the match. A refused match goes back to the menu.
    void update(float deltaTime) override;

    // Draws every render layer, then the start card, countdown, time bar or pause over it.
    void draw() override;

    // Still while paused and nothing on the pause panel changed since it was drawn.
    bool isStill() const override;

    // Asks the driver to pause or resume the match (the pause key and panel come here).
    void requestPause();

    // Builds a fresh match with the same players, as a new entry would.
    void restartMatch();

    // Stops the music and drops every object, drawable and shape of the match.
    void exit() override;

    // The start card, countdown, play and pause of the running match.
    const MatchPhases& getPhases() const { return run.getPhases(); }

    // Makes the computer players' choices and unsteadiness repeat (tests, the benchmark).
    void setComputerSeed(unsigned seed)
    {
        hands.seed = seed;
        hands.seeded = true;
    }

    // Makes the hands of the computer on a seat; by default they hold the seat's actions
    // on the game's input. Tests look at every press this way.
    void setHandsMaker(ComputerSeats::HandsMaker maker) { hands.maker = std::move(maker); }

    // Lets the computer players think and act (on by default).
    void setComputersAwake(bool awake) { hands.awake = awake; }

    // The computer players of the running match, in seat order.
    const std::vector<std::unique_ptr<ComputerPlayer>>& getComputers() const
    {
        return run.getComputers().getComputers();
    }

    // The players, the objects in update order and the clock of the running match.
    const std::vector<std::shared_ptr<Player>>& getPlayers() const { return run.getField().players; }
    const std::vector<std::shared_ptr<Quarnel::GameObject>>& getObjects() const { return run.getField().objects; }
    const std::shared_ptr<Component_Timer>& getTimer() const { return run.getField().timer; }

    // Why the last entry could not build a match, or "" when it could.
    const std::string& getFailure() const { return failure; }

    // Each seat's points when the last match ended, seat 1 first; empty before the first end.
    const std::vector<int>& getFinalScores() const { return finalScores; }

    // The driver of the match shown (or shown last; null before the first), and the match
    // it runs.
    MatchDriver* getDriver() const { return driver.get(); }
    MatchRun& getRun() { return run; }

    // The watcher's hands on a match that shows its progress.
    const ReplayViewer& getViewer() const { return viewer; }

private:
    MatchDriver::Asks playerAsks(float deltaTime);
    MatchDriver::Asks watcherAsks(float deltaTime);
    void finish(const MatchDriver::Ending& ending);
    void startSounds();
    // The screen's own changes of look: pauses and the driver's passing notices.
    unsigned long ownChanges() const;

    MatchRun::Hands hands;
    MatchRun run;
    std::unique_ptr<MatchDriver> driver;
    std::string failure;
    MatchSounds matchSounds;
    // The words and signs shown for what the sounds tell (when Options has them on).
    MatchCallouts callouts;
    PausePanel pausePanel;
    MatchPointer pointer;
    ReplayViewer viewer;
    // The driver's passing word over the match (who dropped out and who plays on).
    NoticeBanner passingNotice;
    // Counts the pauses, resumes and rebuilds; with the input counts it makes the paused look.
    unsigned long pauseChanges = 0;
    std::vector<int> finalScores;
    StillLook look;
};

} // namespace Birdivane
