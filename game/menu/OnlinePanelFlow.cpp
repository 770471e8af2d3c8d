/*
 * Moves between hosting and joining by leaving the other panel's session before its own panel
 * opens, so starting one here ends the other. build has to come first: both ways in go through the
 * opener it stores, and calling an empty std::function throws.
 */
#include "game/menu/OnlinePanelFlow.hpp"

#include "game/online/OnlineRequest.hpp"

namespace Birdivane
{

void OnlinePanelFlow::build(PanelLoader& panels, CourseCatalog& courses, Opener opener,
                         const std::function<void()>& back)
{
    open = std::move(opener);
    host.build(panels, courses, back);
    join.build(panels, courses, back);
}

void OnlinePanelFlow::takeRequest()
{
    const OnlineRequest request = OnlineRequest::pending().take();
    if (request.mode == OnlineRequest::Mode::Host)
        showHost(request.port, request.autostart);
    else if (request.mode == OnlineRequest::Mode::Join)
        showJoin(request.address);
}

bool OnlinePanelFlow::poll(MenuPanel showing)
{
    if (showing == HostOnline)
        return host.poll();
    if (showing == JoinOnline)
        return join.poll();
    return false;
}

void OnlinePanelFlow::showHost(std::uint16_t port, int autostart)
{
    join.leave();
    if (open(host.getGroup(), HostPanel::widgetFile, HostOnline))
        host.open(port, autostart);
}

void OnlinePanelFlow::showJoin(const std::string& address)
{
    host.leave();
    // A panel that stays shut starts no session, but the host's has already been left by then, so
    // a failure here leaves neither running.
    if (!open(join.getGroup(), JoinPanel::widgetFile, JoinOnline))
        return;
    join.open();
    if (!address.empty())
        join.join(address);
}

void OnlinePanelFlow::leave()
{
    host.leave();
    join.leave();
}

} // namespace Birdivane
