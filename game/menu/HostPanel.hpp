#pragma once

#include "game/menu/LobbyView.hpp"
#include "game/online/OnlineSession.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class CourseCatalog;
class PanelLoader;

// The host's side of online play before the match: it hosts on a port, asks the router to
// forward it and tells where the others can reach it (or how to open the port by hand),
// shows who joined and the seats (pressing a seat gives it to the next machine in, then
// frees it), the course the play panel chose (Next course offers the next one, sent to a
// joiner lacking it), the session's notes, and starts the match for every machine once
// each has the course.
class HostPanel
{
public:
    // The panel's widget file.
    static const std::string widgetFile;

    // Loads the panel hidden; `back` is its Back button (the screen leaves the session).
    void build(PanelLoader& panels, CourseCatalog& courses, std::function<void()> back);

    // The panel's widgets (empty when its file could not be read).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // Hosts anew on the port (the session before is left); with autostart above 0 the
    // match starts as soon as that many machines are in. What went wrong shows on the
    // panel; false then.
    bool open(std::uint16_t port, int autostart = 0);

    // Polls the session, starts the match when autostart says so, and shows what changed;
    // true when anything on the panel did. A start moves on to the playing screen.
    bool poll();

    // Gives a seat (0 to 3) to the next machine in after its owner, and frees it after
    // the last.
    void cycleSeat(int seat);

    // Offers the next playable course of the picker (round to the first again) to every
    // machine in the lobby; a joiner lacking it receives it.
    void nextCourse();

    // Starts the match on the chosen course with the lobby's seats; says why not when it
    // cannot.
    void start();

    // Leaves the session, telling the others.
    void leave();

    // The session hosted, or null.
    const std::shared_ptr<OnlineSession>& getSession() const { return session; }

    // What the panel says under the lobby (the last fault, else the notes), for tests.
    const std::string& getStatus() const { return status; }

private:
    bool chooseCourse();
    bool showStatus(const std::string& text);
    std::string routerLine(const RouterPort::Status& router) const;

    CourseCatalog* courses = nullptr;
    std::shared_ptr<bgui::Group> group;
    std::shared_ptr<OnlineSession> session;
    LobbyView view{{"hostMachines", "hostCourse", {"hostSeat1", "hostSeat2", "hostSeat3", "hostSeat4"}}};
    std::uint16_t port = 0;
    int autostart = 0;
    // The course file every machine plays, as this machine finds it, and its folder.
    std::string courseFile;
    std::string courseFolder;
    std::string fault;
    std::string status;
    // This machine's addresses on its own networks, as "host:port"s.
    std::string networkAddresses;
    std::mt19937 randomNumbers{std::random_device{}()};
};

} // namespace Birdivane
