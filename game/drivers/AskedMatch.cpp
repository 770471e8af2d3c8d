/*
 * Hands the waiting driver over once: moving it out leaves null, so the next take makes a
 * LocalDriver.
 */
#include "game/drivers/AskedMatch.hpp"

#include "game/drivers/LocalDriver.hpp"

namespace Birdivane
{

AskedMatch& AskedMatch::getInstance()
{
    static AskedMatch instance;
    return instance;
}

std::unique_ptr<MatchDriver> AskedMatch::take()
{
    if (!asked)
        return std::make_unique<LocalDriver>();
    return std::move(asked);
}

} // namespace Birdivane
