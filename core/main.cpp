#include "core/LargePages.hpp"
#include "game/GameSetup.hpp"

int main(int, char** argv)
{
    Quarnel::LargePages::startAgainIfUseful(argv);
    return Birdivane::playGame();
}
