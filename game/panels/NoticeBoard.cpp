/*
 * Holds one shared message that is handed over once: taking it empties the board.
 */
#include "game/panels/NoticeBoard.hpp"

namespace Birdivane
{

NoticeBoard& NoticeBoard::getInstance()
{
    static NoticeBoard instance;
    return instance;
}

std::string NoticeBoard::take()
{
    std::string message;
    message.swap(waiting);
    return message;
}

} // namespace Birdivane
