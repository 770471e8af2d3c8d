#pragma once

#include "core/DrawnLook.hpp"
#include "core/GameState.hpp"
#include "game/computer/ComputerSeats.hpp"
#include "game/match/MatchCallouts.hpp"
#include "game/match/MatchField.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/MatchSounds.hpp"
#include "game/match/MatchSteps.hpp"
#include "game/match/PauseHold.hpp"
#include "game/online/OnlineSession.hpp"
#include "game/panels/NoticeBanner.hpp"
#include "game/playing/MatchPointer.hpp"
#include "game/playing/PausePanel.hpp"
#include "game/playing/ReplayViewer.hpp"
#include "game/replay/MatchRecorder.hpp"
#include "game/replay/RecordCursor.hpp"
#include "game/setup/NextMatch.hpp"

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

class Player;
class Component_Timer;
class FieldCopy;

// The playing screen: every entry builds a fresh match from the course and the match
// options (balls, goal zone, water, sand, road, car, music, the clock at the chosen
// length); every leave tears it down. A match opens with a "who is who" card and a 3-2-1
// countdown, and the clock starts after it; P (or a pad's Start) pauses it behind a panel
// (Resume, Restart, Leave), Escape leaves at once. A match played out goes on to the
// victory screen, or in a tour to the standings card before its next course.
class GameplayState : public Quarnel::GameState
{
public:
    GameplayState();
    ~GameplayState() override;

    // Builds the match; a course that cannot be played is refused (see update).
    void init() override;

    // Moves the start card and countdown on; while the match runs, updates its objects,
    // frees respawned balls, plays the sounds of what happened and ends the match on
    // time. P or a pad's Start pauses or resumes; Escape goes back to the menu (at once
    // when the course was refused). While paused, keys and pads work the pause panel,
    // and pad button 1 resumes.
    void update(float deltaTime) override;

    // Draws every render layer, then the start card, countdown or pause over it.
    void draw() override;

    // Still while paused and nothing on the pause panel changed since it was drawn; a
    // running match, its start card and countdown always move.
    bool isStill() const override;

    // Pauses a running match or resumes a paused one (the pause key, and anything else
    // that asks for a pause, comes here).
    void requestPause();

    // Builds a fresh match with the same players, as a new entry would.
    void restartMatch();

    // The start card, countdown, play and pause of the running match.
    const MatchPhases& getPhases() const { return phases; }

    // Stops the music and drops every object, drawable and shape of the match.
    void exit() override;

    // The next match's seats and course, kept in NextMatch across matches and screens
    // (so a rematch keeps them); these are the playing screen's ways to them.
    // Number of players: that many people in the first seats, the other seats off (a
    // count outside 0 to 4 means four).
    void setPlayerCount(int count) { NextMatch::getInstance().setPlayerCount(count); }
    int getPlayerCount() const { return NextMatch::getInstance().getPlayerCount(); }

    // Who plays each seat in the next match.
    void setSeats(const SeatChoices& choices) { NextMatch::getInstance().setSeats(choices); }
    const SeatChoices& getSeats() const { return NextMatch::getInstance().getSeats(); }

    // Makes the computer players' choices and unsteadiness repeat (tests, the benchmark);
    // without it every match draws its own.
    void setComputerSeed(unsigned seed)
    {
        computerSeed = seed;
        seeded = true;
    }

    // Makes the hands of the computer on a seat (player index 0 to 3); by default they
    // hold the seat's actions on the game's input. Tests look at every press this way.
    using HandsMaker = ComputerSeats::HandsMaker;
    void setHandsMaker(HandsMaker maker) { handsMaker = std::move(maker); }

    // A private copy of the running match's field, for a computer player to foresee shots.
    std::unique_ptr<FieldCopy> copyField() const;

    // The computer players of the running match, in seat order.
    const std::vector<std::unique_ptr<ComputerPlayer>>& getComputers() const { return computers.getComputers(); }

    // Lets the computer players think and act (on by default); the frame benchmark holds
    // them still in the frames that stand for a match of people.
    void setComputersAwake(bool awake) { computersAwake = awake; }

    // The course file the next match is played on (relative to the course folder).
    void setCourseFile(const std::string& file) { NextMatch::getInstance().setCourseFile(file); }
    const std::string& getCourseFile() const { return NextMatch::getInstance().getCourseFile(); }

    // The player's course choice as the menu shows it: a course file, or randomCourse.
    void setCourseChoice(const std::string& choice) { NextMatch::getInstance().setCourseChoice(choice); }
    const std::string& getCourseChoice() const { return NextMatch::getInstance().getCourseChoice(); }

    // The choice that picks a playable course at random for each match started from the menu.
    static inline const std::string& randomCourse = NextMatch::randomCourse;

    // The players of the running match, player 1 first.
    const std::vector<std::shared_ptr<Player>>& getPlayers() const { return field.players; }

    // The objects whose components the screen updates, in update order.
    const std::vector<std::shared_ptr<Quarnel::GameObject>>& getObjects() const { return field.objects; }

    // The match timer.
    const std::shared_ptr<Component_Timer>& getTimer() const { return field.timer; }

    // Why the last entry could not build a match, or "" when it could.
    const std::string& getFailure() const { return failure; }

    // Whether the screen plays a recorded match back rather than a new one.
    bool isReplaying() const { return static_cast<bool>(playback); }

    // Each seat's points when the last match (or replay) ended, seat 1 first (0 for a seat
    // nobody played); empty before the first end.
    const std::vector<int>& getFinalScores() const { return finalScores; }

    // How many of a replay's recorded steps have been played (0 when none plays).
    std::uint32_t getReplayPlayed() const { return playback ? playback->played() : 0; }

    // The watcher's hands on the replay.
    const ReplayViewer& getViewer() const { return viewer; }

    // The checksum of the match's state as it stands (the one a record keeps).
    std::uint64_t getStateChecksum() const;

    // Whether the screen plays an online match, every step agreed through its session.
    bool isOnline() const { return static_cast<bool>(online); }

    // The first step at which a replay's state differed from the recorded one; -1 when
    // every check so far agreed (or no replay plays).
    long getReplayMismatch() const { return replayMismatch; }

private:
    // Builds the match; false when the course is refused.
    bool buildMatch();
    // Builds the recorded match, every seat's controls answered by the record.
    bool buildReplay(const std::shared_ptr<const MatchRecord>& record);
    // Builds the field from a course, its seats and rules, with every random number drawn
    // from the seed; false when the course is refused.
    bool buildField(const std::string& folder, const std::string& course, const SeatChoices& seats,
                    const MatchOptions& options, unsigned seed);
    // Builds the online session's match: its header's course, seats, options and seed;
    // every seat's controls answered by the lockstep.
    bool buildOnline(const std::shared_ptr<OnlineSession>& session);
    // An online match's step of the screen: the session's messages, this machine's keys
    // (pause, leave), then as many agreed steps as are due and known.
    void playOnline(float deltaTime);
    // One step every machine runs alike; the state's checksum when the step took one.
    std::optional<std::uint64_t> runOnlineStep(const StepInput& input, float deltaTime);
    // Leaves an online match that cannot go on, telling the player why.
    void stopOnline(const std::string& notice);
    // One step told to the recorder, or checked against the replay.
    void recordStep();
    // The finished match kept for watching again and on the shelf of replays.
    void keepRecord();
    // The match's computers, on the seats `here` names when given (online, this
    // machine's own).
    void startComputers(unsigned seed, const std::function<bool(unsigned seat)>& here = {});
    // Pauses or resumes the match itself: its clock, its bodies and its sounds.
    void pauseMatch(bool paused);
    void startSounds();
    void refuse(const std::string& message);
    // One step of the match as the screen runs it: the start card and countdown, or play;
    // the end of the clock ends it.
    void advanceMatch(float deltaTime);
    // A replay's check at this step against the match's state.
    void compareReplay();
    // A replay's step of the screen: the watcher's commands, then as many recorded steps
    // as the speed asks for.
    void watchReplay(float deltaTime);
    // One recorded step: its inputs and pause, the match's step and the world's.
    void playRecordedStep(float deltaTime);
    // Goes to the moment after that many recorded steps, playing there unseen and unheard.
    void seekReplay(std::uint32_t played, float deltaTime);
    // Builds the recorded match again from its first step.
    void rewindReplay();
    // Leaves the replay for the victory screen with the recorded final standings.
    void leaveReplay();
    // Drops the match's computers, objects, drawables and shapes.
    void clearField();
    unsigned long currentLook() const;

    unsigned computerSeed = 0;
    bool seeded = false;
    bool computersAwake = true;
    HandsMaker handsMaker;
    ComputerSeats computers;
    MatchField field;
    std::string failure;
    // The start card's line of rules for this match.
    std::string rules;
    MatchPhases phases;
    MatchSounds matchSounds;
    // The words and signs shown for what the sounds tell (when Options has them on).
    MatchCallouts callouts;
    // Who dropped out of an online match, shown on every machine for a few seconds.
    NoticeBanner onlineNotice;
    std::uint32_t onlineNoticeUntil = 0;
    unsigned long onlineNoticeChanges = 0;
    PausePanel pausePanel;
    MatchPointer pointer;
    // Counts the pauses and resumes; with the input counts it makes the paused look.
    unsigned long pauseChanges = 0;
    PauseHold pauseHold;
    MatchRecorder recorder;
    MatchSteps steps{field, phases, pauseHold};
    std::shared_ptr<const MatchRecord> replayed;
    std::filesystem::path replayedFile; // where the replay was read from, if anywhere
    std::unique_ptr<RecordCursor> playback;
    ReplayViewer viewer;
    long replayMismatch = -1;
    // The online match's session, the bits its step plays for each seat, the steps due
    // and not yet run, and this machine's let-go of a shot not yet handed to a step.
    std::shared_ptr<OnlineSession> online;
    std::array<std::uint8_t, MatchRecord::maxSeats> onlineBits{};
    std::uint32_t stepsDue = 0;
    std::uint8_t unsentLetGo = 0;
    // The checksum the latest step took, if it took one.
    std::optional<std::uint64_t> stepChecksum;
    std::vector<int> finalScores;
    Quarnel::DrawnLook drawnLook;
};

} // namespace Birdivane
