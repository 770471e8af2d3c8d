#include "game/computer/ComputerPlayer.hpp"

#include <algorithm>
#include <cmath>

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
// Seconds a shot takes from the first look to its ball at rest, about: a zone leaving
// sooner is not worth chasing.
constexpr float shotSeconds = 4.f;
// How far across the spot it waits at is.
constexpr float waitingSpotSize = 96.f;

sf::Vector2f centreOf(const sf::FloatRect& box)
{
    return {box.left + box.width * 0.5f, box.top + box.height * 0.5f};
}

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
    // The zone's last move, as anyone watching it glide sees it; a player who does not
    // read the glide aims where the zone is.
    const sf::Vector2f moved = seenZone ? view.goalZone - lastZone : sf::Vector2f();
    const sf::Vector2f drift = skill.readsGlide ? moved : sf::Vector2f();
    lastZone = view.goalZone;
    seenZone = true;
    zoneStillSteps = moved == sf::Vector2f() ? zoneStillSteps + 1 : 0;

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
        {
            const bool waiting = zoneLeavesSoon(view);
            const sf::FloatRect spot = waiting ? waitingSpot() : sf::FloatRect();
            if (waiting && spot.contains(field->ballCentre(me)))
            {
                // Already where it waits for the move.
                cooldown = lookAgainSteps;
                return;
            }
            startThinking(view, waiting, spot);
        }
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

bool ComputerPlayer::zoneLeavesSoon(const SeatView& view) const
{
    if (!skill.foreseesMoves || view.zoneRestSeconds <= 0.f || zoneStillSteps == 0)
        return false;
    const float rested = static_cast<float>(zoneStillSteps) * stepLength;
    return view.zoneRestSeconds - rested < shotSeconds;
}

sf::FloatRect ComputerPlayer::waitingSpot() const
{
    // The zone goes to one of the other places next, each as likely: wait amid them.
    const std::vector<sf::FloatRect> places = field->goalPlaces();
    const sf::Vector2f here = centreOf(field->goalArea());
    sf::Vector2f sum;
    int count = 0;
    for (const sf::FloatRect& place : places)
    {
        const sf::Vector2f centre = centreOf(place);
        if (std::hypot(centre.x - here.x, centre.y - here.y) < 1.f)
            continue;
        sum += centre;
        ++count;
    }
    const sf::Vector2f middle = count > 0 ? sum / static_cast<float>(count) : here;
    const float half = waitingSpotSize * 0.5f;
    return {middle.x - half, middle.y - half, waitingSpotSize, waitingSpotSize};
}

void ComputerPlayer::startThinking(const SeatView& view, bool waiting, const sf::FloatRect& waitArea)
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
    situation.waiting = waiting;
    situation.waitArea = waitArea;
    search.begin(situation);
    state = State::Thinking;
}

void ComputerPlayer::decide(const SeatView& view)
{
    const bool restless = skill.restlessLooks > 0 && fruitlessLooks + 1 >= skill.restlessLooks;
    if (!search.hasChoice() || !search.worthFiring())
    {
        // A restless player would rather play its best dry shot than keep standing.
        if (!restless || !search.choiceIsDry())
        {
            ++fruitlessLooks;
            state = State::Waiting;
            cooldown = lookAgainSteps;
            return;
        }
    }
    fruitlessLooks = 0;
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
