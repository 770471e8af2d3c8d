#pragma once

#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "physics/Component_HitCircle.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

// What the sounds and the callouts read off a player, the same way for both.

// The whole points, as the score shows them (0 without a score or for a non-finite one).
inline long long wholePoints(const Player& player)
{
    const float value = player.score ? player.score->getValue() : 0.f;
    return std::isfinite(value) ? static_cast<long long>(std::clamp(std::trunc(value), -1e15f, 1e15f)) : 0;
}

// Whether the ball was taken out of the water: it passes through everything until it is free.
inline bool isBackFromWater(const Player& player)
{
    return player.hitCircle && player.hitCircle->isTrigger();
}

} // namespace Birdivane
