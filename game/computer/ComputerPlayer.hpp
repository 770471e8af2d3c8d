#pragma once

#include "game/computer/ComputerSkill.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/computer/SeatHands.hpp"
#include "game/computer/ShotPlan.hpp"
#include "game/computer/ShotSearch.hpp"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <random>
#include <vector>

namespace Birdivane
{

// What a computer player sees at the start of a step, as anyone at the screen sees it:
// whether its ball rests, its arrow and charge, the scores, and where the goal zone is.
struct SeatView
{
    bool resting = false;
    float arrowAngle = 0.f;
    float charge = 0.f;
    std::vector<float> scores;
    sf::Vector2f goalZone;
    // How hard its seat's handicap makes a charge push the ball (1 for a full 100 %).
    float shotScale = 1.f;
    // Seconds the zone rests at each place, as the match's rules say (0: it never moves).
    float zoneRestSeconds = 0.f;
};

// A computer player on one seat. Once its ball rests it takes a moment to look (its
// skill's aiming time), thinking meanwhile within its budget of simulated steps per
// step of the game; then its hands turn the arrow, hold "shoot" for the chosen charge and
// let go, with the unsteadiness of its skill. If its ball is knocked while it aims, it
// lets go of everything and starts again once the ball rests. A ball resting in the goal
// zone is left there. A player that foresees the zone's moves counts its rest as anyone
// can: when the zone will leave before a shot could reach it, it plays to a spot among
// the course's other goal places and waits there.
class ComputerPlayer
{
public:
    // The player of ball `me` (players' order), with these hands and this copy of the field;
    // `seed` makes its choices and its shaky hands repeat from match to match.
    ComputerPlayer(int me, const ComputerSkill& skill, std::unique_ptr<SeatHands> hands,
                   std::unique_ptr<FieldCopy> field, float stepLength, unsigned seed);

    // Lets go of everything it holds.
    ~ComputerPlayer();

    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    // One step of the game, before the seats' controls read their actions.
    void tick(const SeatView& view);

    // Simulated steps thought in the last tick, and in all ticks.
    int stepsThoughtLastTick() const { return lastThought; }
    long stepsThought() const { return totalThought; }


    // Shots it has let go of.
    int shotsTaken() const { return shots; }
    // Where it foresaw its last chosen shot to leave its ball.
    sf::Vector2f foreseenEnd() const { return foreseen; }

    // The hands, for whoever wants to see what it holds.
    const SeatHands& getHands() const { return *hands; }

private:
    enum class State
    {
        Waiting,
        Thinking,
        Acting,
        Fired
    };

    void letGoOfEverything();
    void startThinking(const SeatView& view, bool waiting, const sf::FloatRect& waitArea);
    bool zoneLeavesSoon(const SeatView& view) const;
    sf::FloatRect waitingSpot() const;
    void decide(const SeatView& view);
    void act();

    int me;
    const ComputerSkill& skill;
    std::unique_ptr<SeatHands> hands;
    std::unique_ptr<FieldCopy> field;
    ShotSearch search;
    float stepLength;
    std::mt19937 random;
    State state = State::Waiting;
    int stepsLeft = 0;
    int cooldown = 0;
    ShotPlan plan;
    int waitBefore = 0;
    int actStep = 0;
    bool seenZone = false;
    sf::Vector2f lastZone;
    int zoneStillSteps = 0;
    int fruitlessLooks = 0;
    int lastThought = 0;
    long totalThought = 0;
    int shots = 0;
    sf::Vector2f foreseen;
};

} // namespace Birdivane
