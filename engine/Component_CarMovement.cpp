#include "engine/Component_CarMovement.hpp"

#include "engine/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace Quarnel
{

Component_CarMovement::Component_CarMovement(GameObject* owner, bool horizontal, bool forward, int distance,
                                             float startCoordinate, float speedFactor)
    : Component(owner), horizontal(horizontal), forward(forward), distance(distance), startCoordinate(startCoordinate),
      speedFactor(std::isfinite(speedFactor) && speedFactor > 0.f ? speedFactor : 1.f)
{
}

float Component_CarMovement::speedAt(float progress) const
{
    const float length = static_cast<float>(distance);
    return ((length * progress - progress * progress) / length + 1.f) * speedFactor;
}

void Component_CarMovement::update(float deltaTime)
{
    // A track without length has no speed profile (it would divide by zero): the car
    // stays parked. A broken frame time moves nothing either.
    if (distance <= 0 || !std::isfinite(deltaTime) || deltaTime < 0.f)
        return;

    sf::Vector2f position = gameObject->getPosition();
    float& coordinate = horizontal ? position.x : position.y;
    const float progress = coordinate - startCoordinate;
    // Off the track (after a long frame carried the car past an end) the profile
    // would turn negative and drive the car away for good; there it crawls at the
    // end speed instead and so comes back.
    const float length = static_cast<float>(distance);
    const float speed = speedAt(std::clamp(progress, 0.f, length));

    if (progress < 1.f && !forward)
        forward = true;
    if (progress > length - 1.f && forward)
        forward = false;

    const float step = speed * deltaTime;
    const float moved = forward ? coordinate + step : coordinate - step;
    if (!std::isfinite(moved))
        return;
    coordinate = moved;
    gameObject->setPosition(position);
}

} // namespace Quarnel
