#pragma once

#include "game/online/OnlineSession.hpp"

#include <memory>

namespace Birdivane
{

// The online session the screens share: the menu's host and join panels open it, the
// playing screen runs its match through it, and the victory screen offers its rematch. It
// outlives every screen; none is held while playing on one machine.
class OnlineMatch
{
public:
    static OnlineMatch& getInstance();

    // Hands the session to the screens (from its lobby on).
    void hold(std::shared_ptr<OnlineSession> held) { session = std::move(held); }

    // The session, or null when none is held.
    const std::shared_ptr<OnlineSession>& get() const { return session; }

    // Leaves the session (telling the others) and holds none.
    void drop();

private:
    std::shared_ptr<OnlineSession> session;
};

} // namespace Birdivane
