#include "game/setup/NextMatch.hpp"

#include "game/courses/CourseNames.hpp"

namespace Birdivane
{

NextMatch& NextMatch::getInstance()
{
    static NextMatch instance;
    return instance;
}

void NextMatch::setPlayerCount(int count)
{
    seats = peopleSeats(count < 0 || count > maxPlayers ? maxPlayers : count);
}

} // namespace Birdivane
