/*
 * Shows or hides the mouse pointer by comparing the game's count of pointer moves with the last
 * count seen. A changed count restarts a countdown that step runs down.
 */
#include "game/playing/MatchPointer.hpp"

#include "core/Game.hpp"

namespace Birdivane
{

void MatchPointer::start()
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    // Starting from the current count keeps earlier moves from showing the pointer at the first
    // step.
    seenMoves = game.getPointerMoves();
    shownFor = 0.f;
    game.setPointerShown(false);
}

void MatchPointer::step(float deltaTime, bool paused)
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    if (game.getPointerMoves() != seenMoves)
    {
        seenMoves = game.getPointerMoves();
        shownFor = shownAfterMove;
    }
    else if (shownFor > 0.f)
        shownFor -= deltaTime;
    const bool shown = paused || shownFor > 0.f;
    if (shown != game.isPointerShown())
        game.setPointerShown(shown);
}

void MatchPointer::stop()
{
    Quarnel::Game::getInstance().setPointerShown(true);
}

} // namespace Birdivane
