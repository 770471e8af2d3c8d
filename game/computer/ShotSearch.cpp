#include "game/computer/ShotSearch.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

using Movement = Component_PlayerMovement;

constexpr float degreesPerRadian = 57.2957795f;
// What the end of a shot is worth, in points: resting in the goal zone (more the deeper
// inside, as a ball at its edge is easily knocked out), each pixel away from it, the water
// (a fifth of the score and the long way back from the start), a rival knocked out of the
// goal (or into it), a rival sent into the water.
struct EndWorth
{
    float inGoal = 60.f;
    float perPixelDeep = 0.5f;
    float deepest = 40.f;
    float pixelsPerPointAway = 12.f;
    float waterLoss = 100.f;
    float rivalOut = 20.f;
    float rivalWet = 10.f;
};
constexpr EndWorth worth;
// A jump longer than any roll in one step is the water sending a ball back.
constexpr float sentBackJump = 100.f;
// Room left for a retried charge to grow beyond the first guesses, in steps.
constexpr int delayRoom = 36;
// A knock-out shot drives through the rival's ball this far.
constexpr float knockThrough = 120.f;
// The charges tried in every direction around.
constexpr float aroundCharges[] = {0.45f, 0.9f};

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

float distanceToBox(sf::Vector2f p, const sf::FloatRect& box)
{
    const float dx = std::max({box.left - p.x, 0.f, p.x - (box.left + box.width)});
    const float dy = std::max({box.top - p.y, 0.f, p.y - (box.top + box.height)});
    return std::hypot(dx, dy);
}

// How far inside the box a point lies (0 at or beyond its edge).
float depthInBox(sf::Vector2f p, const sf::FloatRect& box)
{
    return std::max(0.f, std::min({p.x - box.left, box.left + box.width - p.x, p.y - box.top,
                                   box.top + box.height - p.y}));
}

float angleTo(sf::Vector2f from, sf::Vector2f to)
{
    return std::atan2(to.y - from.y, to.x - from.x) * degreesPerRadian;
}

} // namespace

ShotSearch::ShotSearch(FieldCopy& field, const ComputerSkill& skill, float stepLength)
    : field(field), skill(skill), stepLength(stepLength)
{
}

void ShotSearch::begin(const SearchSituation& newSituation)
{
    situation = newSituation;
    situation.scores.resize(static_cast<std::size_t>(field.ballCount()), 0.f);
    results.clear();
    queue.clear();
    bestIndex = -1;
    stage = 0;
    rolled = 0;
    start = field.ballCentre(situation.me);
    prepareShots();
    // Every first guess must fit in the delay, with room for a stronger retry.
    delay = 1;
    for (const Candidate& candidate : queue)
        delay = std::max(delay, ShotPlan::toward(situation.arrowAngle, situation.charge, candidate.angle,
                                                 candidate.power, stepLength)
                                        .fireDelay() +
                                    delayRoom);
    const int longest = ShotPlan::toward(0.f, situation.charge, 180.f, Movement::MaxPower, stepLength).fireDelay();
    delay = std::min(delay, longest);
    phase = Phase::Rolling;
}

sf::FloatRect ShotSearch::aimArea() const
{
    return situation.waiting ? situation.waitArea : field.goalArea();
}

void ShotSearch::prepareShots()
{
    const sf::FloatRect goal = aimArea();
    const sf::Vector2f centre(goal.left + goal.width * 0.5f, goal.top + goal.height * 0.5f);
    addDirect(centre);
    // Points either side of the centre across the line, then before and beyond it.
    const sf::Vector2f along = length(centre - start) > 0.f ? (centre - start) / length(centre - start)
                                                            : sf::Vector2f(1.f, 0.f);
    const sf::Vector2f across(-along.y, along.x);
    const float quarter = std::min(goal.width, goal.height) * 0.25f;
    const sf::Vector2f offsets[] = {across * quarter, -across * quarter, -along * quarter, along * quarter};
    for (int i = 0; i + 1 < skill.goalPoints && i < 4; ++i)
        addDirect(centre + offsets[i]);

    // A rival resting in the goal (a leader, or anyone for a bolder player): drive
    // through its ball.
    if (skill.knocks == ComputerSkill::Knocks::Nobody || situation.waiting)
        return;
    const float mine = situation.scores[static_cast<std::size_t>(situation.me)];
    for (int other = 0; other < field.ballCount(); ++other)
        if (other != situation.me && field.ballActive(other) && field.ballInGoal(other) &&
            (skill.knocks == ComputerSkill::Knocks::Anyone || situation.scores[static_cast<std::size_t>(other)] >= mine))
        {
            const sf::Vector2f target = field.ballCentre(other);
            const float angle = angleTo(start, target);
            queue.push_back({angle, powerFor(length(target - start) + knockThrough), Kind::Other});
            queue.push_back({angle, Movement::MaxPower, Kind::Other});
        }
}

void ShotSearch::addDirect(sf::Vector2f target)
{
    const float distance = length(target - start);
    Candidate candidate{angleTo(start, target), powerFor(distance), Kind::Direct};
    candidate.distance = distance;
    queue.push_back(candidate);
}

float ShotSearch::powerFor(float distance) const
{
    // A ball of drag k rolls v/k pixels from a speed v (its body moves it twice a step), and
    // a charge P starts it at P x its seat's handicap x inverse mass / 100.
    const int me = situation.me;
    const float perPixel = field.ballDrag(me) * 100.f /
                           std::max(field.ballInverseMass(me) * situation.shotScale, 1e-6f);
    return std::clamp(distance * perPixel, 1.f, Movement::MaxPower);
}

int ShotSearch::work(int budget)
{
    int used = 0;
    while (used < budget && phase != Phase::Done && phase != Phase::Idle)
    {
        if (phase == Phase::Rolling)
        {
            // The field played on, with this ball at rest, to the step of firing.
            if (rolled < situation.stepsToDecision + delay)
            {
                field.step();
                ++rolled;
                ++used;
                continue;
            }
            atFiring = field.save();
            wasInGoal.clear();
            for (int ball = 0; ball < field.ballCount(); ++ball)
                wasInGoal.push_back(field.ballActive(ball) && field.ballInGoal(ball));
            phase = Phase::Trying;
            startNext();
            continue;
        }

        // Trying a shot: the firing step first, then its roll.
        const bool firing = tryStep == 0;
        field.step(firing ? situation.me : -1,
                   firing ? Movement::shotImpulse(currentPlan.angle, currentPlan.power * situation.shotScale)
                          : sf::Vector2f());
        ++tryStep;
        ++used;
        bool allSettled = tryStep > 1;
        for (int ball = 0; ball < field.ballCount(); ++ball)
        {
            const std::size_t b = static_cast<std::size_t>(ball);
            const bool trigger = field.ballSentBack(ball);
            if (trigger && !previousTrigger[b])
            {
                if (ball == situation.me)
                    currentWater = true;
                else
                    othersSentBack[b] = true;
            }
            previousTrigger[b] = trigger;
            if (field.ballActive(ball) && length(field.ballVelocity(ball)) >= skill.settledSpeed)
                allSettled = false;
        }
        if (currentWater || allSettled || tryStep > skill.lookAheadSteps)
            finishTry();
    }
    return used;
}

void ShotSearch::startNext()
{
    while (queue.empty())
        if (!queueMore())
        {
            phase = Phase::Done;
            return;
        }
    current = queue.front();
    queue.pop_front();
    currentPlan = ShotPlan::toward(situation.arrowAngle, situation.charge, current.angle, current.power, stepLength);
    // A shot that does not fit in the delay is charged only as long as it allows.
    while (currentPlan.fireDelay() > delay && currentPlan.chargeSteps > 1)
    {
        const float weaker = currentPlan.power * static_cast<float>(currentPlan.chargeSteps - 1) /
                             static_cast<float>(currentPlan.chargeSteps);
        currentPlan = ShotPlan::toward(situation.arrowAngle, situation.charge, current.angle, weaker, stepLength);
    }
    if (currentPlan.fireDelay() > delay)
    {
        // Too wide a turn for the delay: not a shot this time.
        startNext();
        return;
    }
    field.restore(atFiring);
    tryStep = 0;
    currentWater = false;
    othersSentBack.assign(static_cast<std::size_t>(field.ballCount()), false);
    previousTrigger.clear();
    for (int ball = 0; ball < field.ballCount(); ++ball)
        previousTrigger.push_back(field.ballSentBack(ball));
}

void ShotSearch::finishTry()
{
    const int me = situation.me;
    sf::Vector2f end = field.ballCentre(me);
    // A ball still rolling is judged where it would come to rest on open grass, and wet
    // if water lies on that way.
    if (!currentWater)
    {
        const sf::Vector2f rest = end + field.ballVelocity(me) / std::max(field.ballDrag(me), 1e-3f);
        currentWater = field.waterOnTheWay(end, rest, field.ballRadius(me));
        end = rest;
    }
    Result result{current, currentPlan, judge(end, currentWater), 0.f, 0, currentWater, end};
    if (current.kind == Kind::Shaky)
    {
        Result& checked = results[static_cast<std::size_t>(current.parent)];
        checked.shakyTotal += result.value;
        ++checked.shakyCount;
    }
    results.push_back(result);
    chooseBest();

    // A direct shot that stopped short or went long is tried again with the charge scaled.
    if (current.kind == Kind::Direct && !currentWater && current.retries < skill.chargeRetries)
    {
        const sf::Vector2f along(std::cos(current.angle / degreesPerRadian), std::sin(current.angle / degreesPerRadian));
        const sf::Vector2f moved = end - start;
        const float progress = moved.x * along.x + moved.y * along.y;
        if (progress > 20.f)
        {
            const float power = std::clamp(current.power * current.distance / progress, 1.f, Movement::MaxPower);
            if (std::fabs(power - current.power) > Movement::ChargeRate * stepLength)
            {
                Candidate retry = current;
                retry.power = power;
                ++retry.retries;
                queue.push_front(retry);
            }
        }
    }
    startNext();
}

bool ShotSearch::queueMore()
{
    // Stages after the first guesses: turns beside the best, then (when nothing reaches
    // the goal yet) every direction around, then shaky hands on the best few.
    ++stage;
    if (stage == 1 && bestIndex >= 0)
    {
        const Result& best = results[static_cast<std::size_t>(bestIndex)];
        const float perStep = Movement::TurnRate * stepLength;
        for (int q = 1; q <= skill.sideTurns; ++q)
            for (float side : {1.f, -1.f})
                queue.push_back({best.plan.angle + side * perStep * static_cast<float>(q), best.plan.power, Kind::Other});
        return true;
    }
    if (stage == 2)
    {
        const bool reachesGoal = bestIndex >= 0 && results[static_cast<std::size_t>(bestIndex)].value >= worth.inGoal;
        if (!reachesGoal)
            for (int i = 0; i < skill.directionsAround; ++i)
                for (float share : aroundCharges)
                    queue.push_back({360.f * static_cast<float>(i) / static_cast<float>(skill.directionsAround),
                                     Movement::MaxPower * share, Kind::Other});
        return true;
    }
    if (stage == 3 && skill.shakyChecks > 0)
    {
        std::vector<int> order;
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i].candidate.kind != Kind::Shaky && !results[i].water)
                order.push_back(static_cast<int>(i));
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return results[static_cast<std::size_t>(a)].value > results[static_cast<std::size_t>(b)].value;
        });
        for (std::size_t k = 0; k < order.size() && k < static_cast<std::size_t>(skill.shakyChecks); ++k)
        {
            const Result& checked = results[static_cast<std::size_t>(order[k])];
            for (float side : {1.f, -1.f})
            {
                Candidate shaky{checked.plan.angle + side * skill.aimSpread,
                                checked.plan.power * (1.f - side * skill.chargeSpread), Kind::Shaky};
                shaky.parent = order[k];
                queue.push_back(shaky);
            }
        }
        return true;
    }
    return stage < 3;
}

float ShotSearch::judge(sf::Vector2f end, bool water) const
{
    const int me = situation.me;
    const float mine = situation.scores[static_cast<std::size_t>(me)];
    if (water)
        return -(mine * 0.2f + worth.waterLoss);
    const sf::FloatRect goal = aimArea();
    const float radius = field.ballRadius(me);
    float value;
    if (distanceToBox(end, goal) < radius)
        value = worth.inGoal + worth.perPixelDeep * std::min(depthInBox(end, goal), worth.deepest);
    else
        value = -distanceToBox(end, goal) / worth.pixelsPerPointAway;
    // The zone leaves before a waiting ball could earn anything there.
    if (situation.waiting)
        return value;

    for (int other = 0; other < field.ballCount(); ++other)
    {
        if (other == me || !field.ballActive(other))
            continue;
        const std::size_t o = static_cast<std::size_t>(other);
        // Hurting the leaders counts double.
        const float weight = situation.scores[o] >= mine ? 2.f : 1.f;
        const bool nowIn = field.ballInGoal(other);
        if (wasInGoal[o] && !nowIn)
            value += worth.rivalOut * weight;
        if (!wasInGoal[o] && nowIn)
            value -= worth.rivalOut * weight;
        if (othersSentBack[o])
            value += worth.rivalWet * weight;
    }
    return value;
}

float ShotSearch::trustedValue(const Result& result) const
{
    // With shaky hands in mind, a shot is worth the average of how it and its shaky tries went.
    return (result.value + result.shakyTotal) / static_cast<float>(1 + result.shakyCount);
}

void ShotSearch::chooseBest()
{
    bestIndex = -1;
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        if (results[i].candidate.kind == Kind::Shaky)
            continue;
        if (bestIndex < 0 || trustedValue(results[i]) > trustedValue(results[static_cast<std::size_t>(bestIndex)]))
            bestIndex = static_cast<int>(i);
    }
}

const ShotPlan& ShotSearch::choice() const
{
    return results[static_cast<std::size_t>(bestIndex)].plan;
}

bool ShotSearch::worthFiring() const
{
    return hasChoice() && choiceValue() > -distanceToBox(start, aimArea()) / worth.pixelsPerPointAway;
}

sf::Vector2f ShotSearch::choiceEnd() const
{
    return results[static_cast<std::size_t>(bestIndex)].end;
}

bool ShotSearch::choiceIsDry() const
{
    return hasChoice() && !results[static_cast<std::size_t>(bestIndex)].water;
}

float ShotSearch::choiceValue() const
{
    return trustedValue(results[static_cast<std::size_t>(bestIndex)]);
}

} // namespace Birdivane
