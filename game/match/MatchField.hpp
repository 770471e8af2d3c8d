#pragma once

#include <memory>
#include <vector>

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

class Component_Timer;
class Player;

// The objects of a running match that its screen steps and draws.
struct MatchField
{
    // The objects whose components the screen updates, in update order.
    std::vector<std::shared_ptr<Quarnel::GameObject>> objects;
    // The players, player 1 first.
    std::vector<std::shared_ptr<Player>> players;
    // The match clock.
    std::shared_ptr<Component_Timer> timer;
    // The length of the step being played, 0 while the match stands still (the start
    // card, a pause): the goal zone's points per second read it.
    float frameTime = 0.f;
};

} // namespace Birdivane
