/*
 * Keeps one process-wide request; taking it hands it over and resets the original.
 */
#include "game/online/OnlineRequest.hpp"

#include <utility>

namespace Birdivane
{

OnlineRequest& OnlineRequest::pending()
{
    static OnlineRequest request;
    return request;
}

OnlineRequest OnlineRequest::take()
{
    return std::exchange(*this, OnlineRequest());
}

} // namespace Birdivane
