/*
 * Alternates a goal zone between resting and gliding, with the moving flag choosing the phase.
 * While resting, update adds up frame time until the interval is reached, then pickNextTarget
 * chooses an index and the glide begins. The glide ends by placing the zone exactly on the target.
 */
#include "engine/Component_GoalAreaMovement.hpp"

#include "engine/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace Quarnel
{

std::mt19937& Component_GoalAreaMovement::sharedEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

Component_GoalAreaMovement::Component_GoalAreaMovement(GameObject* owner,
                                                       std::shared_ptr<const std::vector<sf::Vector2f>> locations,
                                                       float interval, float glideFactor)
    : Component(owner), locations(std::move(locations)), interval(interval),
      glideFactor(std::isfinite(glideFactor) && glideFactor > 0.f ? glideFactor : 1.f), engine(&sharedEngine())
{
}

void Component_GoalAreaMovement::setRandomEngine(std::mt19937& newEngine)
{
    engine = &newEngine;
}

const std::vector<sf::Vector2f>& Component_GoalAreaMovement::getLocations() const
{
    // Static, so the returned reference stays valid when there is no list.
    static const std::vector<sf::Vector2f> none;
    return locations ? *locations : none;
}

void Component_GoalAreaMovement::update(float deltaTime)
{
    // One place or none: no other target exists, and redrawing would never end.
    if (!locations || locations->size() < 2 || !std::isfinite(deltaTime) || deltaTime < 0.f)
        return;

    if (moving)
    {
        const sf::Vector2f target = locations->at(static_cast<std::size_t>(targetIndex));
        const sf::Vector2f position = gameObject->getPosition();
        const sf::Vector2f remaining = target - position;
        // Each step covers only a share of the way left: with 100 pixels to go, a frame of 0.02 s
        // and factor 1 move it 2 pixels. Such steps shrink without end, so the last half pixel is
        // jumped.
        if (remaining.x > -0.5f && remaining.x < 0.5f && remaining.y > -0.5f && remaining.y < 0.5f)
        {
            gameObject->setPosition(target);
            moving = false;
        }
        else
        {
            // A frame of a second or more would carry the zone past its target (and
            // ever further out); it arrives instead.
            gameObject->setPosition(position + remaining * std::min(deltaTime * glideFactor, 1.f));
        }
    }

    // Tested afresh rather than as an else, so the frame of arrival already counts towards the
    // rest.
    if (!moving)
    {
        elapsed += deltaTime;
        if (elapsed >= interval)
        {
            elapsed = 0.f;
            pickNextTarget();
            moving = true;
        }
    }
}

void Component_GoalAreaMovement::pickNextTarget()
{
    const int last = static_cast<int>(locations->size()) - 1;
    std::uniform_int_distribution<int> pick(0, last);
    int next = pick(*engine);
    // Ends because update lets no list shorter than two through. The index starts at 0, so the
    // first pick is never location 0.
    while (next == targetIndex)
        next = pick(*engine);
    targetIndex = next;
}

} // namespace Quarnel
