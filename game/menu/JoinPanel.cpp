/*
 * Takes a typed or remembered host address through joining and the lobby to the playing screen.
 * join makes the session, and poll does everything after that: it reads the session's phase and
 * turns it into the status text, the lobby view, the list of recent hosts and at last the change
 * of state. A failed join leaves no session but a text in fault, which poll shows in its place.
 * build has to come first, since join and poll use the catalogue it stores.
 */
#include "game/menu/JoinPanel.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/OnlineDriver.hpp"
#include "game/menu/OnlineSetup.hpp"
#include "game/menu/OnlineWords.hpp"
#include "game/online/HostAddress.hpp"
#include "game/online/OnlineMatch.hpp"
#include "game/online/RecentHosts.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/TextField.hpp"

namespace Birdivane
{

namespace
{

// Places count from 0 and the widgets' names from 1, so place 0 is joinRecent1 and place 4 is
// joinRecent5.
std::string recentButtonName(std::size_t place)
{
    return "joinRecent" + std::to_string(place + 1);
}

} // namespace

const std::string JoinPanel::widgetFile = "../assets/GUIs/JoinOnline.txt";

void JoinPanel::build(PanelLoader& panels, CourseCatalog& catalog, std::function<void()> back)
{
    // Only a pointer is kept, so the catalogue has to outlive the panel's use of it.
    courses = &catalog;
    group = panels.load(widgetFile, PanelStart::Hidden);
    // The view skips a text it believes is already shown, so without this the freshly loaded
    // widgets could stay unfilled.
    view.forget();
    panels.connectButton(widgetFile, "joinButton", [this] { joinTyped(); });
    for (std::size_t place = 0; place < recentButtons; ++place)
        panels.connectButton(widgetFile, recentButtonName(place), [this, place] {
            // The list is read at the press, not at the build, so the button joins the host that
            // holds its place now; a place past the end does nothing.
            const std::vector<std::string> hosts = RecentHosts::getInstance().getHosts();
            if (place < hosts.size())
                join(hosts[place]);
        });
    panels.connectButton(widgetFile, "joinBackButton", std::move(back));
    // Enter (or a pad's press) in the field joins, as the Join button beside it does.
    if (auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>("joinAddress"))
        field->onSubmit.connect([this] { joinTyped(); });
}

void JoinPanel::showRecentHosts()
{
    const std::vector<std::string> hosts = RecentHosts::getInstance().getHosts();
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    for (std::size_t place = 0; place < recentButtons; ++place)
        if (auto button = gui.get<bgui::Button>(recentButtonName(place)))
        {
            // With two hosts remembered, places 0 and 1 show and places 2 to 4 are hidden.
            button->setVisible(place < hosts.size());
            if (place < hosts.size())
                view.setText(recentButtonName(place), hosts[place]);
        }
    view.setText("joinRecentTitle", hosts.empty() ? "" : tr("Joined before:"));
}

// Only an empty field is filled, so an address typed earlier survives closing and opening the
// panel. The poll at the end brings the status up to date at once.
void JoinPanel::open()
{
    showRecentHosts();
    const std::vector<std::string> hosts = RecentHosts::getInstance().getHosts();
    if (auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>("joinAddress"))
        if (field->getText().isEmpty() && !hosts.empty())
            field->setText(shown(hosts.front()));
    poll();
}

void JoinPanel::joinTyped()
{
    if (auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>("joinAddress"))
        join(field->getText().toAnsiString());
}

// The old session is left before the new address is even read, so a failed attempt also ends
// without a session. True means only that joining has begun: the host's refusal or welcome arrives
// later, through poll.
bool JoinPanel::join(const std::string& hostPort)
{
    leave();
    address = hostPort;
    fault.clear();
    // Cleared for each attempt, so that the new host is remembered in its turn when its lobby is
    // reached.
    remembered = false;
    // Picking a recent host writes its address into the field, while a typed address is already
    // there and is left alone.
    if (auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>("joinAddress"))
        if (field->getText().toAnsiString() != hostPort)
            field->setText(shown(hostPort));
    HostAddress host;
    if (!HostAddress::read(hostPort, host))
    {
        fault = tr("Type the host's address as host:port, such as 192.168.1.20:47113 or [2001:db8::20]:47113");
        poll();
        return false;
    }
    auto joining = std::make_shared<OnlineSession>();
    std::string why;
    if (!joining->join(host.host, host.port, OnlineSetup::settingsFor(*courses, host.host), why))
    {
        fault = fillIn(fillIn(tr("Cannot join {address}: {reason}"), "address", hostPort), "reason",
                       OnlineWords::reason(why));
        poll();
        return false;
    }
    // The member is set only once joining has begun, so poll sees no session after a failure and
    // shows fault instead.
    session = joining;
    poll();
    return true;
}

// Connecting, refused and ended give one sentence each. The other phases fall through to the lobby
// text, which grows by a line for each thing there is to tell.
std::string JoinPanel::statusOf(const OnlineSession& joined) const
{
    switch (joined.getPhase())
    {
    case OnlineSession::Phase::Connecting:
        return fillIn(tr("Connecting to {address}..."), "address", address);
    case OnlineSession::Phase::Refused:
        return fillIn(tr("Joining was refused: {reason}"), "reason", OnlineWords::reason(joined.getReason()));
    case OnlineSession::Phase::Ended:
        return fillIn(tr("Not joined: {reason}"), "reason", OnlineWords::reason(joined.getReason()));
    default:
        break;
    }
    std::string text = fillIn(tr("Joined {address}: the host starts the match"), "address", address);
    MatchOptions rules;
    std::string ruleFault;
    // Options that are empty or cannot be read just leave the rules line out; ruleFault is not
    // shown.
    if (!joined.getLobby().options.empty() && RecordedOptions::read(joined.getLobby().options, rules, ruleFault))
        text += "\n" + fillIn(tr("The match: {rules}"), "rules", rulesLine(rules));
    // A negative share means there is no transfer to report. The cast drops the fraction, so 0.429
    // reads as 42 %.
    if (const double received = joined.courseReceived(); received >= 0)
        text += "\n" + fillIn(tr("Receiving the course from the host: {percent} %"), "percent",
                              std::to_string(static_cast<int>(received * 100)));
    std::string lost;
    int lostCount = 0;
    // Each seat has one bit in lostClaims, the lowest for seat 1: a value of 5 gives "1, 3" and a
    // count of 2, which picks the plural sentence.
    for (std::size_t seat = 0; seat < MatchRecord::maxSeats; ++seat)
        if (joined.getLobby().lostClaims & (1u << seat))
        {
            lost += (lost.empty() ? "" : ", ") + std::to_string(seat + 1);
            ++lostCount;
        }
    if (lostCount == 1)
        text += "\n" + fillIn(tr("Seat {seat} was taken before this machine joined"), "seat", lost);
    else if (lostCount > 1)
        text += "\n" + fillIn(tr("Seats {seats} were taken before this machine joined"), "seats", lost);
    return text;
}

bool JoinPanel::poll()
{
    // The single | runs both calls. With || a changed status would skip clear, and the old lobby
    // would stay on the panel.
    if (!session)
        return showStatus(fault) | view.clear();
    session->poll(0);
    const OnlineSession::Phase phase = session->getPhase();
    if (phase == OnlineSession::Phase::Lobby && !remembered)
    {
        // Remembered once the host let this machine in, for joining it again with a press.
        remembered = true;
        RecentHosts::getInstance().remember(address);
        showRecentHosts();
    }
    // The session is handed to OnlineMatch and to the driver before the panel lets go of it, so it
    // lives on into the match. The state changes last, when the course and the driver are already
    // set.
    if (phase == OnlineSession::Phase::Playing)
    {
        NextMatch& next = NextMatch::getInstance();
        // The course has to match the header by name and by hash; without a match NextMatch's
        // folder and file are not touched here.
        if (const CourseCatalog::Course* course =
                OnlineSetup::courseWith(*courses, session->getHeader().course, session->getHeader().courseHash))
        {
            next.setCourseFolder(course->folder);
            next.setCourseFile(course->report.file);
        }
        next.getTour().clear();
        OnlineMatch::getInstance().hold(session);
        AskedMatch::getInstance().ask(std::make_unique<OnlineDriver>(session));
        // The pointer is dropped without calling leave, which would tell the host that this
        // machine has gone.
        session.reset();
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
        return true;
    }
    const bool changed = showStatus(statusOf(*session));
    // The view's call stands before the ||, so it runs even when the status has already changed.
    // Outside the lobby phase the seats and machines are emptied.
    return (phase == OnlineSession::Phase::Lobby ? view.show(*session) : view.clear()) || changed;
}

bool JoinPanel::showStatus(const std::string& text)
{
    status = text;
    return view.setText("joinStatus", text);
}

// Does nothing harmful without a session, so join can call it unasked.
void JoinPanel::leave()
{
    if (session)
        session->leave();
    session.reset();
}

} // namespace Birdivane
