#pragma once

#include <SFML/System/Vector2.hpp>

namespace Birdivane
{

// The rules of a ball that the played match and a computer's foreseen one share, so the
// two cannot drift apart.
namespace BallRules
{

// Neither part of a ball's speed (pixels a second) is above this: it is at rest.
constexpr float restSpeed = 1.f;

// Whether a ball of this speed is at rest: its controls aim, charge and fire only then.
inline bool isAtRest(sf::Vector2f velocity)
{
    return !(velocity.x > restSpeed || velocity.x < -restSpeed || velocity.y > restSpeed || velocity.y < -restSpeed);
}

// A ball the water sent back to its start passes through everything (its circle is a
// trigger) until it overlaps nothing; then it is solid again. `world` is the live
// physics or a copy's world: anything that counts a shape's overlaps.
template <class World, class Circle>
void releaseWhenClear(Circle& circle, const World& world)
{
    if (circle.isTrigger() && world.countOverlaps(&circle) == 0)
        circle.setTrigger(false);
}

} // namespace BallRules

} // namespace Birdivane
