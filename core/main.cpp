#include "game/GameSetup.hpp"

int main()
{
    return Birdivane::playGame();
}
