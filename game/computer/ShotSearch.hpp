#pragma once

#include "game/computer/ComputerSkill.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/computer/ShotPlan.hpp"

#include <deque>
#include <vector>

namespace Birdivane
{

// What a computer player knows when it starts to think about a shot.
struct SearchSituation
{
    int me = 0;                // its ball, in players' order
    float arrowAngle = 0.f;    // where its arrow points now
    float charge = 0.f;        // what is charged already
    std::vector<float> scores; // every player's score, in players' order
    int stepsToDecision = 1;   // steps of the game until it acts on its choice
    float shotScale = 1.f;     // its seat's handicap: a charge pushes this many times as hard
    // Where it wants its ball: the goal zone, or (waiting) a spot to wait at for the zone's
    // next move, where nothing else counts.
    bool waiting = false;
    sf::FloatRect waitArea;
};

// A computer player's search for its next shot, one budget of simulated steps at a time:
// it plays the field copy on to the moment the shot will be fired, then tries shots
// from there (at the goal zone, beside it, at a leader's ball in it, all around), each
// followed down its roll with the game's own step, and keeps the one whose end is worth
// most: its ball resting in the goal, no water, rivals knocked out.
// Every shot is fired after the same delay from the decision (a shorter one waits its
// turn first), so all of them start from one copy of the field at the moment of firing.
class ShotSearch
{
public:
    // A search on this copy of the field with this skill; `stepLength` is the game's step.
    ShotSearch(FieldCopy& field, const ComputerSkill& skill, float stepLength);

    // Starts a search; the field copy must hold the live field as captured now.
    void begin(const SearchSituation& situation);

    // Thinks on for at most `budget` simulated steps; answers how many it used.
    int work(int budget);

    // Whether a shot worth firing has been found, and that shot (its aim and charge, and
    // how long the hands wait before they start).
    bool hasChoice() const { return bestIndex >= 0; }
    const ShotPlan& choice() const;

    // The steps from the decision to the firing of every shot tried.
    int fireDelay() const { return delay; }

    // Whether the chosen shot leaves the ball better off than where it rests now.
    bool worthFiring() const;

    // What the chosen shot was foreseen to be worth.
    float choiceValue() const;
    // Where the chosen shot was foreseen to leave the ball.
    sf::Vector2f choiceEnd() const;
    // Whether the chosen shot was foreseen to stay out of the water.
    bool choiceIsDry() const;

private:
    enum class Phase
    {
        Idle,
        Rolling,
        Trying,
        Done
    };
    enum class Kind
    {
        Direct,
        Other,
        Shaky
    };
    struct Candidate
    {
        float angle;
        float power;
        Kind kind;
        int retries = 0;
        float distance = 0.f; // how far a direct shot meant to go
        int parent = -1;      // the result a shaky try checks
    };
    struct Result
    {
        Candidate candidate;
        ShotPlan plan;
        float value = 0.f;
        float shakyTotal = 0.f;
        int shakyCount = 0;
        bool water = false;
        sf::Vector2f end; // where the ball was foreseen to rest
    };

    void prepareShots();
    bool queueMore();
    void startNext();
    void finishTry();
    float judge(sf::Vector2f end, bool water) const;
    sf::FloatRect aimArea() const;
    float trustedValue(const Result& result) const;
    void chooseBest();
    float powerFor(float distance) const;
    void addDirect(sf::Vector2f target);

    FieldCopy& field;
    const ComputerSkill& skill;
    float stepLength;
    SearchSituation situation;
    Phase phase = Phase::Idle;
    int delay = 0;
    int rolled = 0;
    FieldCopy::Snapshot atFiring;
    sf::Vector2f start;
    std::vector<bool> wasInGoal;
    std::deque<Candidate> queue;
    int stage = 0;
    // The try under way.
    Candidate current{};
    ShotPlan currentPlan;
    int tryStep = 0;
    bool currentWater = false;
    std::vector<bool> othersSentBack;
    std::vector<bool> previousTrigger;
    std::vector<Result> results;
    int bestIndex = -1;
};

} // namespace Birdivane
