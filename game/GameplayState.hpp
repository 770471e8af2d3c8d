#pragma once

#include "core/GameState.hpp"

#include <memory>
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

// The playing screen: every entry builds a fresh match from the course (balls, goal
// zone, water, sand, road, car, music, a 150-second timer); every leave tears it down.
class GameplayState : public Quarnel::GameState
{
public:
    // Builds the match; a course that cannot be played is refused (see update).
    void init() override;

    // Updates the match's objects, frees respawned balls, ends the match on time and
    // goes back to the menu on Escape (or at once when the course was refused).
    void update(float deltaTime) override;

    // Draws every render layer.
    void draw() override;

    // Stops the music and drops every object, drawable and shape of the match.
    void exit() override;

    // Number of players of the next match (0 to 4; more or fewer are made 4 at entry).
    void setPlayerCount(int count) { playerCount = count; }
    int getPlayerCount() const { return playerCount; }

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
    void startSounds();
    void refuse(const std::string& message);

    float frameTime = 0.f;
    int playerCount = 4;
    std::string courseFile = "grassmap.tmx";
    std::string courseChoice = "grassmap.tmx";
    std::vector<std::shared_ptr<Quarnel::GameObject>> objects;
    std::vector<std::shared_ptr<Player>> players;
    std::shared_ptr<Component_Timer> timer;
    std::string failure;
};

} // namespace Birdivane
