#include "game/computer/ComputerPlayer.hpp"

#include <algorithm>

namespace Birdivane
{

namespace
{

const char* const turnLeft = "turn_left";
const char* const turnRight = "turn_right";
const char* const shoot = "shoot";
// Steps it looks again after finding its ball in the goal zone, or nothing worth a shot.
constexpr int lookAgainSteps = 30;
// Steps it waits for a shot to set its ball rolling before it thinks again.
constexpr int firedPatience = 30;

} // namespace

ComputerPlayer::ComputerPlayer(int me, const ComputerSkill& skill, std::unique_ptr<SeatHands> hands,
                               std::unique_ptr<FieldCopy> field, float stepLength, unsigned seed)
    : me(me),
      skill(skill),
      hands(std::move(hands)),
      field(std::move(field)),
      search(*this->field, skill, stepLength),
      stepLength(stepLength),
      random(seed)
{
}

ComputerPlayer::~ComputerPlayer()
{
    letGoOfEverything();
}

void ComputerPlayer::letGoOfEverything()
{
    for (const char* action : {turnLeft, turnRight, shoot})
        if (hands->isHeld(action))
            hands->hold(action, false);
}

void ComputerPlayer::tick(const SeatView& view)
{
    lastThought = 0;
    // The zone's last move, as anyone watching it glide sees it.
    const sf::Vector2f drift = seenZone ? view.goalZone - lastZone : sf::Vector2f();
    lastZone = view.goalZone;
    seenZone = true;

    if (!view.resting)
    {
        // Knocked while aiming: nothing planned holds any more.
        if (state != State::Waiting && state != State::Fired)
            letGoOfEverything();
        state = State::Waiting;
        return;
    }

    switch (state)
    {
    case State::Waiting:
        if (cooldown > 0)
        {
            --cooldown;
            return;
        }
        field->capture(drift);
        if (field->ballInGoal(me))
        {
            cooldown = lookAgainSteps;
            return;
        }
        startThinking(view);
        [[fallthrough]];
    case State::Thinking:
        lastThought = search.work(skill.thinkStepsPerStep);
        totalThought += lastThought;
        if (--stepsLeft <= 0)
            decide(view);
        return;
    case State::Acting:
        act();
        return;
    case State::Fired:
        if (++actStep > firedPatience)
            state = State::Waiting;
        return;
    }
}

void ComputerPlayer::startThinking(const SeatView& view)
{
    std::uniform_int_distribution<int> moment(skill.fewestAimSteps, skill.mostAimSteps);
    stepsLeft = moment(random);
    SearchSituation situation;
    situation.me = me;
    situation.arrowAngle = view.arrowAngle;
    situation.charge = view.charge;
    situation.scores = view.scores;
    situation.shotScale = view.shotScale;
    situation.stepsToDecision = stepsLeft;
    search.begin(situation);
    state = State::Thinking;
}

void ComputerPlayer::decide(const SeatView& view)
{
    if (!search.hasChoice() || !search.worthFiring())
    {
        state = State::Waiting;
        cooldown = lookAgainSteps;
        return;
    }
    // The hands are not as steady as the thought.
    const ShotPlan& meant = search.choice();
    foreseen = search.choiceEnd();
    std::normal_distribution<float> aim(0.f, skill.aimSpread);
    std::normal_distribution<float> charge(0.f, skill.chargeSpread);
    const float power =
        std::clamp(meant.power * (1.f + charge(random)), 1.f, Component_PlayerMovement::MaxPower);
    plan = ShotPlan::toward(view.arrowAngle, view.charge, meant.angle + aim(random), power, stepLength);
    // Fired at the moment foreseen, whatever the unsteady hands take.
    waitBefore = std::max(0, search.fireDelay() - plan.fireDelay());
    actStep = 0;
    state = State::Acting;
}

void ComputerPlayer::act()
{
    const int step = actStep++ - waitBefore;
    if (step < 0)
        return;
    const char* turn = plan.turn == Component_PlayerMovement::Turn::Left ? turnLeft : turnRight;
    if (step < plan.turnSteps)
    {
        if (!hands->isHeld(turn))
            hands->hold(turn, true);
        return;
    }
    if (hands->isHeld(turn))
        hands->hold(turn, false);
    if (step < plan.turnSteps + plan.chargeSteps)
    {
        if (!hands->isHeld(shoot))
            hands->hold(shoot, true);
        return;
    }
    letGoOfEverything();
    ++shots;
    actStep = 0;
    state = State::Fired;
}

} // namespace Birdivane
