/*
 * Keeps one shared session slot, and leaves the session before letting go of it.
 */
#include "game/online/OnlineMatch.hpp"

namespace Birdivane
{

OnlineMatch& OnlineMatch::getInstance()
{
    static OnlineMatch instance;
    return instance;
}

void OnlineMatch::drop()
{
    if (session)
        session->leave();
    session.reset();
}

} // namespace Birdivane
