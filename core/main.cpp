/*
 * Passes argv to LargePages before the game runs; playGame's result becomes the exit status.
 */
#include "core/LargePages.hpp"
#include "game/app/GameSetup.hpp"

int main(int argc, char** argv)
{
    Quarnel::LargePages::startAgainIfUseful(argv);
    return Birdivane::playGame(argc, argv);
}
