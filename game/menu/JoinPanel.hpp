#pragma once

#include "game/menu/LobbyView.hpp"
#include "game/online/OnlineSession.hpp"

#include <functional>
#include <memory>
#include <string>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class CourseCatalog;
class PanelLoader;

// A joiner's side of online play before the match: the host's address typed in a text
// field or picked from the hosts joined last (a pad player needs no typing), then
// "Connecting to ...", the host's refusal and its reason, or the lobby as the host
// shows it (read only). When the host starts, the match plays on the playing screen.
class JoinPanel
{
public:
    // The panel's widget file.
    static const std::string widgetFile;

    // Most hosts offered to join again (RecentHosts keeps as many).
    static constexpr std::size_t recentButtons = 5;

    // Loads the panel hidden; `back` is its Back button (the screen leaves the session).
    void build(PanelLoader& panels, CourseCatalog& courses, std::function<void()> back);

    // The panel's widgets (empty when its file could not be read).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // Shows the hosts joined last and puts the latest in the field (nothing is joined).
    void open();

    // Joins "host:port" (the session before is left); a text that is no host:port, or a
    // host that cannot be looked up, says so on the panel; false then.
    bool join(const std::string& hostPort);

    // Joins what the field holds.
    void joinTyped();

    // Polls the session and shows what changed; true when anything on the panel did.
    // The host's start moves on to the playing screen.
    bool poll();

    // Leaves the session, telling the host.
    void leave();

    // The session, or null.
    const std::shared_ptr<OnlineSession>& getSession() const { return session; }

    // What the panel says of the joining (connecting, refused and why, in the lobby).
    const std::string& getStatus() const { return status; }

private:
    bool showStatus(const std::string& text);
    std::string statusOf(const OnlineSession& joined) const;
    void showRecentHosts();

    CourseCatalog* courses = nullptr;
    std::shared_ptr<bgui::Group> group;
    std::shared_ptr<OnlineSession> session;
    LobbyView view{{"joinMachines", "joinCourse", {"joinSeat1", "joinSeat2", "joinSeat3", "joinSeat4"}}};
    std::string address;
    std::string fault;
    std::string status;
    bool remembered = false;
};

} // namespace Birdivane
