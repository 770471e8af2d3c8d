#pragma once

#include "core/GameState.hpp"
#include "game/FinalStandings.hpp"
#include "game/MatchPhases.hpp"
#include "game/MatchSounds.hpp"
#include "game/MenuNavigation.hpp"
#include "game/PanelLoader.hpp"
#include "game/SeatChoice.hpp"

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bgui
{
class Group;
}

namespace Quarnel
{
class GameObject;
class Component_RigidBody;
} // namespace Quarnel

namespace Birdivane
{

class Player;
class Component_Timer;
class ComputerPlayer;
class FieldCopy;
class SeatHands;

// The playing screen: every entry builds a fresh match from the course (balls, goal
// zone, water, sand, road, car, music, a 150-second timer); every leave tears it down.
// A match opens with a "who is who" card and a 3-2-1 countdown, and the clock starts
// after it; P (or a pad's Start) pauses it behind a panel (Resume, Restart, Leave),
// Escape leaves at once.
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

    // Pauses a running match or resumes a paused one (the pause key, and anything else
    // that asks for a pause, comes here).
    void requestPause();

    // Builds a fresh match with the same players, as a new entry would.
    void restartMatch();

    // The start card, countdown, play and pause of the running match.
    const MatchPhases& getPhases() const { return phases; }

    // Stops the music and drops every object, drawable and shape of the match.
    void exit() override;

    // Number of players of the next match (0 to 4; more or fewer are made 4 at entry):
    // that many people in the first seats, the other seats off.
    void setPlayerCount(int count);
    int getPlayerCount() const { return playerCount; }

    // Who plays each seat in the next match; kept across matches, so a rematch keeps them.
    void setSeats(const SeatChoices& choices);
    const SeatChoices& getSeats() const { return seats; }

    // Makes the computer players' choices and unsteadiness repeat (tests, the benchmark);
    // without it every match draws its own.
    void setComputerSeed(unsigned seed)
    {
        computerSeed = seed;
        seeded = true;
    }

    // Makes the hands of the computer on a seat (player index 0 to 3); by default they
    // hold the seat's actions on the game's input. Tests look at every press this way.
    using HandsMaker = std::function<std::unique_ptr<SeatHands>(unsigned playerIndex)>;
    void setHandsMaker(HandsMaker maker) { handsMaker = std::move(maker); }

    // A private copy of the running match's field, for a computer player to foresee shots.
    std::unique_ptr<FieldCopy> copyField() const;

    // The computer players of the running match, in seat order.
    const std::vector<std::unique_ptr<ComputerPlayer>>& getComputers() const { return computers; }

    // Lets the computer players think and act (on by default); the frame benchmark holds
    // them still in the frames that stand for a match of people.
    void setComputersAwake(bool awake) { computersAwake = awake; }

    // The course file the next match is played on (relative to the course folder);
    // kept across matches, so a rematch replays it. "grassmap.tmx" at first.
    void setCourseFile(const std::string& file) { courseFile = file; }
    const std::string& getCourseFile() const { return courseFile; }

    // The player's course choice as the menu shows it: a course file, or randomCourse.
    // The menu turns it into the course file when a match starts; kept for the settings.
    void setCourseChoice(const std::string& choice) { courseChoice = choice; }
    const std::string& getCourseChoice() const { return courseChoice; }

    // The choice that picks a playable course at random for each match started from the menu.
    static const std::string randomCourse;

    // The players of the running match, player 1 first.
    const std::vector<std::shared_ptr<Player>>& getPlayers() const { return players; }

    // The objects whose components the screen updates, in update order.
    const std::vector<std::shared_ptr<Quarnel::GameObject>>& getObjects() const { return objects; }

    // The match timer.
    const std::shared_ptr<Component_Timer>& getTimer() const { return timer; }

    // Why the last entry could not build a match, or "" when it could.
    const std::string& getFailure() const { return failure; }

    // The winners' names, one per line, as the victory screen shows them.
    std::string winnerNames() const;

    // Every player's score ranked, as the victory screen lists them.
    FinalStandings finalStandings() const;

private:
    // Builds the match by the steps below, in their order; false when the course is refused.
    bool buildMatch();
    void loadMatchAssets();
    bool loadCourse();
    void startTimer();
    void seatPlayers();
    void attachZoneRules();
    void startGoalZone();
    void startCar();
    void startComputers();
    void startSounds();
    void tickComputers();
    void buildPausePanel();
    void refuse(const std::string& message);
    void runMatch(float deltaTime);
    void showPausePanel(bool shown);
    void holdBodies(bool hold);

    float frameTime = 0.f;
    int playerCount = 4;
    SeatChoices seats = peopleSeats(4);
    unsigned computerSeed = 0;
    bool seeded = false;
    bool computersAwake = true;
    HandsMaker handsMaker;
    std::vector<std::unique_ptr<ComputerPlayer>> computers;
    std::string courseFile = "grassmap.tmx";
    std::string courseChoice = "grassmap.tmx";
    std::vector<std::shared_ptr<Quarnel::GameObject>> objects;
    std::vector<std::shared_ptr<Player>> players;
    std::shared_ptr<Component_Timer> timer;
    std::string failure;
    MatchPhases phases;
    MatchSounds matchSounds;
    PanelLoader panels{"match"};
    std::shared_ptr<bgui::Group> pauseGroup;
    // The pause panel's keys and pads. Its way back is the pad's: Escape keeps leaving
    // the match at once.
    MenuNavigation pauseNavigation{[] {
        MenuInputSettings settings;
        settings.escapeGoesBack = false;
        return settings;
    }()};
    // The bodies' velocities while the match is paused, given back on resume.
    std::vector<std::pair<Quarnel::Component_RigidBody*, sf::Vector2f>> heldVelocities;
};

} // namespace Birdivane
