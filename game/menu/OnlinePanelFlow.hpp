#pragma once

#include "game/menu/HostPanel.hpp"
#include "game/menu/JoinPanel.hpp"
#include "game/menu/MenuPanel.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Birdivane
{

// The menu's online panels and their flow: hosting or joining (only one session at a
// time), polling the session of the panel that shows every frame, leaving it, and the
// command line's request to host or join at start.
class OnlinePanelFlow
{
public:
    // How the menu opens one of its panels: true when it shows (its file was readable).
    using Opener = std::function<bool(const std::shared_ptr<bgui::Group>& group, const std::string& file,
                                      MenuPanel panel)>;

    // Loads both panels hidden; `open` shows one, `back` is their Back button.
    void build(PanelLoader& panels, CourseCatalog& courses, Opener open, const std::function<void()>& back);

    // Hosts or joins as the command line asked, once.
    void takeRequest();

    // Polls the session of the panel showing; true when what it shows changed.
    bool poll(MenuPanel showing);

    // Opens the host panel and hosts on the port; with autostart above 0 the match starts
    // as soon as that many machines are in.
    void showHost(std::uint16_t port, int autostart = 0);

    // Opens the join panel; with an address ("host:port") it joins it at once.
    void showJoin(const std::string& address = "");

    // Leaves the session of either panel.
    void leave();

    // Whether the panel showing is one of these.
    static bool isOnline(MenuPanel panel) { return panel == HostOnline || panel == JoinOnline; }

    HostPanel& getHost() { return host; }
    JoinPanel& getJoin() { return join; }

private:
    HostPanel host;
    JoinPanel join;
    Opener open;
};

} // namespace Birdivane
