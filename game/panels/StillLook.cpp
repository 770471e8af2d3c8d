/*
 * Sums two engine-wide counts with the caller's two, so a single comparison shows whether any
 * moved.
 */
#include "game/panels/StillLook.hpp"

#include "core/Game.hpp"
#include "engine/InputManager.hpp"

namespace Birdivane
{

unsigned long StillLook::of(unsigned long commands, unsigned long own)
{
    return Quarnel::Game::getInstance().getEventCount() + Quarnel::InputManager::getInstance().getChangeCount() +
           commands + own;
}

} // namespace Birdivane
