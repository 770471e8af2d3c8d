#pragma once

namespace Quarnel
{
class Game;
}

namespace Birdivane
{

// Hands the game's start-up (bindings, screens) and frame steps to the window's loop.
void installGame(Quarnel::Game& game);

// The whole program: opens the window, runs frames until it closes; returns 0.
int playGame();

} // namespace Birdivane
