/*
 * Runs the lobby on the hosting machine, from opening a port to handing the session over to the
 * playing screen. open() creates the session and picks a course, the buttons change seats and
 * course, and poll() moves the network along and redraws what the panel shows. Problems are kept
 * in `fault`, which poll() puts at the head of the status text. build() must come first, since
 * open() uses the catalog it stores. The session pointer is the panel's state: null before
 * hosting, after leave() and once a match has started, so the other methods test it before use.
 */
#include "game/menu/HostPanel.hpp"

#include "core/GameStateManager.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/OnlineDriver.hpp"
#include "game/menu/OnlineSetup.hpp"
#include "game/menu/OnlineWords.hpp"
#include "game/online/CourseName.hpp"
#include "game/online/HostAddress.hpp"
#include "game/online/MachineAddresses.hpp"
#include "game/online/OnlineHeader.hpp"
#include "game/online/OnlineMatch.hpp"
#include "game/online/RouterSettings.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <bitset>

namespace Birdivane
{

namespace
{
// Notes shown under the lobby: the latest few, which fit the panel.
constexpr std::size_t shownNotes = 4;
} // namespace

const std::string HostPanel::widgetFile = "../assets/GUIs/HostOnline.txt";

// Keeps only a pointer to the catalog, and the button callbacks capture this panel, so both must
// outlive the loaded widgets' use.
void HostPanel::build(PanelLoader& panels, CourseCatalog& catalog, std::function<void()> back)
{
    courses = &catalog;
    group = panels.load(widgetFile, PanelStart::Hidden);
    view.forget();
    // Widget names count from 1 and seats from 0: "hostSeat3" calls cycleSeat(2). The seat is
    // captured by value because the loop variable is gone when a button is pressed.
    for (int seat = 0; seat < 4; ++seat)
        panels.connectButton(widgetFile, "hostSeat" + std::to_string(seat + 1), [this, seat] { cycleSeat(seat); });
    panels.connectButton(widgetFile, "hostStartButton", [this] { start(); });
    panels.connectButton(widgetFile, "hostCourseButton", [this] { nextCourse(); });
    panels.connectButton(widgetFile, "hostBackButton", std::move(back));
}

bool HostPanel::open(std::uint16_t givenPort, int givenAutostart)
{
    // The former session is told and dropped before the new one tries to host, possibly on the
    // same port.
    leave();
    port = givenPort;
    autostart = givenAutostart;
    fault.clear();
    auto hosting = std::make_shared<OnlineSession>();
    std::string why;
    if (!hosting->host("0.0.0.0", port, OnlineSetup::settingsFor(*courses), why))
    {
        fault = fillIn(fillIn(tr("Cannot host on port {port}: {reason}"), "port", std::to_string(port)), "reason",
                       OnlineWords::reason(why));
        // Addresses from an earlier session would mislead here. With no session, poll() then shows
        // just the fault.
        view.setText("hostAddresses", "");
        poll();
        return false;
    }
    // The member is set only after host() succeeded, so a failed attempt leaves it null.
    session = hosting;
    session->openRouter(RouterSettings::current());
    // Hosting goes on without a usable course: the fault explains why, and nextCourse() can still
    // pick another. Clearing autostart keeps poll() from trying a start.
    if (!chooseCourse())
        autostart = 0;
    // Every joiner sees the match's length and rules before it starts.
    session->setOptions(RecordedOptions::of(NextMatch::getInstance().getOptions()));
    // Where the others reach this machine: every address it has, the loopback last.
    std::string& addresses = networkAddresses;
    addresses.clear();
    std::vector<HostAddress> reached;
    for (const std::string& address : MachineAddresses::ipv4())
        reached.push_back({address, session->getNet().port()});
    // IPv6 addresses are listed only when the socket listens on IPv6; otherwise joiners would be
    // given addresses that do not answer.
    if (session->getNet().listensOnIpv6())
        for (const std::string& address : MachineAddresses::ipv6())
            if (address != "::1") // the IPv4 loopback already says "this machine"
                reached.push_back({address, session->getNet().port()});
    for (const HostAddress& address : reached)
        addresses += (addresses.empty() ? "" : "   ") + address.written();
    poll();
    return true;
}

// The play panel's course (a random pick for Random, the first course when none was
// chosen), or the map given with --course, told to the lobby by its catalogue name and
// content hash.
bool HostPanel::chooseCourse()
{
    OnlineSetup::readAll(*courses);
    NextMatch& next = NextMatch::getInstance();
    std::string file = next.getCourseChoice();
    if (next.isQuickPlay())
    {
        // The map maker's map is offered like any of the catalogue's, and sent from there.
        courses->add(next.getQuickPlayFolder(), next.getQuickPlayFile(), CourseCatalog::ownFolderOrigin);
        file = next.getQuickPlayFolder() + next.getQuickPlayFile();
    }
    else if (file == NextMatch::randomCourse)
        file = courses->pickRandom(randomNumbers);
    else if (file.empty())
        file = CourseCatalog::shippedCourses.front();
    const CourseCatalog::Course* course = file.empty() ? nullptr : courses->find(file);
    std::uint64_t hash = 0;
    // Emptied before the checks, so any failure below leaves no course, which start() takes as a
    // reason not to begin.
    courseFile.clear();
    courseFolder.clear();
    if (!course || !course->read || !course->report.refusal.empty() || !OnlineSetup::hashOf(*courses, *course, hash))
    {
        fault = fillIn(tr("The course {course} cannot be played, so the match cannot start"), "course", file);
        return false;
    }
    if (!CourseName::isCatalogueName(course->report.name))
    {
        fault = fillIn(tr("The course name \"{name}\" cannot be sent to other machines: choose another course"), "name",
                       course->report.name);
        return false;
    }
    courseFile = course->report.file;
    courseFolder = course->folder;
    session->setCourse(course->report.name, hash);
    return true;
}

void HostPanel::nextCourse()
{
    if (!session || session->getPhase() != OnlineSession::Phase::Lobby)
        return;
    // The playable courses in the picker's order; the one after this lobby's, round again.
    std::vector<const CourseCatalog::Course*> playable;
    // Index into `playable` of the course to offer. It stays 0, the first course, when the lobby's
    // course is not among the playable ones.
    std::size_t at = 0;
    for (const CourseCatalog::Course& course : courses->getCourses())
    {
        if (!course.read || !course.report.refusal.empty())
            continue;
        // The current course is about to land at index size(), so its successor is size() + 1.
        // With three playable courses and the third current, `at` is 3, and 3 % 3 gives the first
        // again.
        if (course.folder == courseFolder && course.report.file == courseFile)
            at = playable.size() + 1;
        playable.push_back(&course);
    }
    if (playable.empty())
        return;
    const CourseCatalog::Course& next = *playable[at % playable.size()];
    std::uint64_t hash = 0;
    // A course that cannot be named or hashed for the others leaves the lobby's present course
    // untouched.
    if (!CourseName::isCatalogueName(next.report.name) || !OnlineSetup::hashOf(*courses, next, hash))
        return;
    fault.clear();
    courseFile = next.report.file;
    courseFolder = next.folder;
    // The play panel offers it too when the session ends; a map maker's map stays the quick play's.
    if (!NextMatch::getInstance().isQuickPlay())
        NextMatch::getInstance().setCourseChoice(courses->choiceOf(next));
    session->setCourse(next.report.name, hash);
    poll();
}

void HostPanel::cycleSeat(int seat)
{
    if (!session || seat < 0 || seat >= 4)
        return;
    const std::uint8_t owner = session->getLobby().owners[static_cast<std::size_t>(seat)];
    const std::uint8_t machines = session->getMachines();
    // The next machine in after the owner; after the last, nobody; after nobody, the host.
    std::uint8_t next = NetMessage::noOwner;
    // Scans the bit mask upwards from the owner. With machines 0 and 1 in (mask 3), presses take a
    // free seat to 0, then to 1, then back to nobody, because no higher bit is found.
    for (std::uint8_t machine = owner == NetMessage::noOwner ? 0 : owner + 1; machine < NetMessage::maxMachines;
         ++machine)
        if (machines & (1u << machine))
        {
            next = machine;
            break;
        }
    session->moveSeat(static_cast<std::uint8_t>(seat), next);
    poll();
}

void HostPanel::start()
{
    if (!session || session->getPhase() != OnlineSession::Phase::Lobby)
        return;
    // The reason is already in `fault` from chooseCourse(), so it only needs showing.
    if (courseFile.empty())
    {
        poll();
        return;
    }
    if (!session->everyoneHasCourse())
    {
        fault = tr("The match starts once every machine has the course");
        poll();
        return;
    }
    bool anySeat = false;
    for (std::uint8_t owner : session->getLobby().owners)
        anySeat = anySeat || owner != NetMessage::noOwner;
    if (!anySeat)
    {
        fault = tr("Every seat is free: give at least one to a machine to start");
        poll();
        return;
    }
    NextMatch& next = NextMatch::getInstance();
    const MatchRecord header = OnlineHeader::make(BIRDIVANE_VERSION, session->getLobby().course,
                                                  session->getLobby().courseHash, randomNumbers());
    // Nothing in NextMatch has changed yet, so a refused start leaves the panel in its lobby.
    if (!session->start(header))
        return;
    next.getTour().clear();
    next.setCourseFolder(courseFolder);
    next.setCourseFile(courseFile);
    // OnlineMatch and the driver receive the session before this panel lets go of it. After the
    // reset, a later leave() here no longer ends the running match.
    OnlineMatch::getInstance().hold(session);
    AskedMatch::getInstance().ask(std::make_unique<OnlineDriver>(session));
    session.reset();
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

bool HostPanel::poll()
{
    if (!session)
        return showStatus(fault);
    session->poll(0);
    // Counts the bits of the machine mask: mask 5 means two machines, enough for an autostart of
    // 2.
    if (autostart > 0 && session->getPhase() == OnlineSession::Phase::Lobby &&
        static_cast<int>(std::bitset<8>(session->getMachines()).count()) >= autostart && session->everyoneHasCourse())
    {
        // Must be cleared before the call, because start() calls poll() when it cannot go and
        // would otherwise come back here without end.
        autostart = 0; // one try: a start that cannot go says why and waits for the player
        start();
        // A successful start() has reset the session, so nothing below may touch it.
        if (!session)
            return true;
    }
    // Stored first, like addressesChanged, so that the || in the return cannot skip updating a
    // widget.
    const bool changed = view.show(*session);
    const RouterPort::Status router = session->getRouterStatus();
    const bool addressesChanged = view.setText(
        "hostAddresses", routerLine(router) + "\n" +
                             fillIn(tr("On this network: {addresses}"), "addresses", networkAddresses));
    const std::vector<std::string>& notes = session->getNotes();
    std::string text = fault;
    // When the router does not forward the port, the way to do it by hand comes first.
    if (router.state != RouterPort::State::Open && router.state != RouterPort::State::Asking)
        text += (text.empty() ? "" : "\n") +
                fillIn(tr("For friends elsewhere, forward UDP port {port} on your router to this machine "
                          "and let the game through its firewall"),
                       "port", std::to_string(session->getNet().port()));
    // Starts at 1 because machine 0 is the host. A negative share means there is no transfer to
    // show, and percentages are cut, not rounded: 0.426 reads 42 %.
    for (std::uint8_t machine = 1; machine < NetMessage::maxMachines; ++machine)
        if (const double sent = session->courseSent(machine); sent >= 0)
            text += (text.empty() ? "" : "\n") +
                    fillIn(fillIn(tr("Sending the course to {name}: {percent} %"), "name", session->nameOf(machine)),
                           "percent", std::to_string(static_cast<int>(sent * 100)));
    // With six notes it starts at index 2. The size test comes first because an unsigned 2 - 4
    // would wrap round to a huge index.
    for (std::size_t at = notes.size() > shownNotes ? notes.size() - shownNotes : 0; at < notes.size(); ++at)
        text += (text.empty() ? "" : "\n") + OnlineWords::note(notes[at]);
    // Once the session has ended, its reason replaces everything gathered above.
    if (session->getPhase() == OnlineSession::Phase::Ended)
        text = OnlineWords::reason(session->getReason());
    return showStatus(text) || changed || addressesChanged;
}

std::string HostPanel::routerLine(const RouterPort::Status& router) const
{
    const std::string port = std::to_string(session ? session->getNet().port() : this->port);
    switch (router.state)
    {
    case RouterPort::State::Asking:
        return fillIn(tr("Asking the router to open UDP port {port}..."), "port", port);
    case RouterPort::State::Open:
        // The router may open a public port that differs from the local one, so the router's
        // number is shown from here on.
        if (router.publicAddress.empty())
            return fillIn(tr("The router opened UDP port {port}"), "port", std::to_string(router.publicPort));
        return fillIn(tr("Friends join at {address}"), "address",
                      HostAddress{router.publicAddress, router.publicPort}.written());
    case RouterPort::State::NoRouter:
        return tr("No router answered, so friends elsewhere cannot join yet");
    case RouterPort::State::Refused:
        return fillIn(tr("The router refused to open the port: {reason}"), "reason", router.why);
    case RouterPort::State::Off:
        break;
    }
    return tr("Asking the router is off in Options");
}

bool HostPanel::showStatus(const std::string& text)
{
    // Kept even when the widget's text stays the same, so getStatus() matches the latest poll.
    status = text;
    return view.setText("hostStatus", text);
}

void HostPanel::leave()
{
    if (session)
        session->leave();
    session.reset();
}

} // namespace Birdivane
