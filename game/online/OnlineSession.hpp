#pragma once

#include "game/online/CourseFiles.hpp"
#include "game/online/DropCounts.hpp"
#include "game/online/Lockstep.hpp"
#include "game/online/NetHost.hpp"
#include "game/online/OnlineLobby.hpp"
#include "game/online/RouterPort.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Birdivane
{

// What a machine brings to an online match.
struct SessionSettings
{
    std::string version;
    std::string name;
    // The seats this machine claims (an Off seat is not claimed).
    std::array<MatchRecord::Seat, MatchRecord::maxSeats> seats{};
    // The host: steps of inputs each machine gathers before sending them. Sending every
    // step answers soonest; every few steps sends far fewer bytes. Five keeps every
    // machine of a busy four-seat match under 4 kB/s each way (bench/online) for a step
    // more of input delay than four.
    std::uint8_t sendEvery = 5;
    // Whether this machine has the course of this catalogue name with this content hash.
    std::function<bool(const std::string& course, std::uint64_t hash)> hasCourse;
    // The host: the files of its course of this name and hash for a joiner that lacks it;
    // false with why they cannot be sent (over the course bounds, unreadable).
    std::function<bool(const std::string& course, std::uint64_t hash, CourseFiles& files, std::string& fault)>
        gatherCourse;
    // A joiner: checks and keeps a course received from the host; "" when kept (hasCourse
    // then says so), else why it was not.
    std::function<std::string(const std::string& course, std::uint64_t hash, const CourseFiles& files)> keepCourse;
    // A joiner: whether it takes a course it lacks from the host (Options may refuse).
    bool takesCourses = true;
    // How long a match waits for a playing machine's inputs, its link alive, before it
    // counts as gone (the host gives its seats to computers; a joiner waits twice as long
    // for the host, which may itself be waiting for another joiner). Tests shorten it.
    std::uint32_t quietMs = 3000;
};

// One machine's side of an online match, from the lobby to the end: the host's listening
// and its lobby, or a joiner's connection; the messages read (bad ones dropped and
// counted) and written; and, once started, the lockstep the match runs through. The
// caller polls it every frame and, while playing, steps the lockstep.
class OnlineSession
{
public:
    enum class Phase
    {
        Connecting, // a joiner waiting for the host's answer
        Lobby,
        Playing,
        Refused, // joining was refused (getReason says why)
        Ended    // the host left before the start, or the link was lost
    };

    // Most messages other than inputs (pings, lobby talk, anything unknown) a link may
    // send in a second; the rest of that second's are dropped. Inputs, checks and the
    // lockstep's own messages never count: the lockstep's window bounds them, and one lost
    // would freeze the match.
    static constexpr std::uint32_t mostPerSecond = 1000;

    // How often the host measures each joiner's round trip in the lobby, and how many of
    // the latest measures it keeps.
    static constexpr std::uint32_t pingEveryMs = 100;
    static constexpr std::size_t keptRoundTrips = 8;

    // How long the host waits for a new link's hello before closing it, so links that say
    // nothing cannot hold every place.
    static constexpr std::uint32_t helloWithinMs = 3000;

    // How many notes the host keeps.
    static constexpr std::size_t keptNotes = 32;

    // Most bytes of a course the host has sent a joiner and not yet heard it holds: the
    // pieces never queue up behind each other long enough to hold up other messages, and
    // stay well below what ENet lets a link hold unread (256 kB, counting pieces a joiner
    // has not yet taken from its queue), so none is thrown away and sent again.
    static constexpr std::uint64_t courseWindow = 128 * 1024;

    // The default port a host listens on.
    static constexpr std::uint16_t defaultPort = 47113;

    // The input delay for a round trip and inputs sent every sendEvery steps: half the
    // round trip in steps, the steps an input may wait to be sent, and one for the frame
    // it waits to be read in.
    static std::uint8_t delayFor(std::uint32_t roundTripMs, std::uint8_t sendEvery);

    // Hosts on address:port (port 0: any free one); false with the reason when it cannot.
    bool host(const std::string& address, std::uint16_t port, SessionSettings settings, std::string& fault);

    // Joins the host at address:port; false with the reason when it cannot start to.
    bool join(const std::string& address, std::uint16_t port, SessionSettings settings, std::string& fault);

    // The host: the course every machine must have.
    void setCourse(const std::string& name, std::uint64_t hash);

    // The host: the match's rules, by name, shown to every joiner in the lobby.
    void setOptions(std::vector<std::pair<std::string, std::string>> options);

    // The host: starts the match with this header (version, course, hash, date, seed,
    // options; the seats are the lobby's); false when not in the lobby.
    bool start(MatchRecord header);

    // Handles what came (waiting at most waitMs for it), then sends what is waiting: this
    // machine's inputs and what it passes on go in one packet per link, so the game calls
    // it once a frame, after the frame's steps.
    void poll(std::uint32_t waitMs);

    // The match ran to its end on this machine: what it still owes the others is sent,
    // and the session is back in its lobby, where the host may start a rematch with the
    // machines still in (and a joiner waits for it).
    void matchOver();

    // Leaves: tells the others and closes the links.
    void leave();

    Phase getPhase() const { return phase; }

    // Why joining was refused or the session ended.
    const std::string& getReason() const { return reason; }

    // The host's notes for its player: who joined, who was refused and why, who left (the
    // latest keptNotes).
    const std::vector<std::string>& getNotes() const { return notes; }

    // The lobby as the host keeps it, or as the host last told this joiner.
    const NetMessage& getLobby() const { return lobbyView; }

    // The match's record header (Playing).
    const MatchRecord& getHeader() const { return header; }

    // The lockstep (Playing; null before).
    Lockstep* getLockstep() { return lockstep.get(); }

    // The messages dropped, by why.
    const DropCounts& getDrops() const { return drops; }

    // The host: the longest round trip between two machines, in ms: joiners reach each
    // other through the host, so it is the sum of the two longest joiners' (each the
    // longest of its latest measures, or ENet's own estimate before one). The input delay
    // is chosen from it.
    std::uint32_t longestRoundTripMs() const;

    // The transport, for its port and byte counts.
    const NetHost& getNet() const { return net; }

    // Asks the home router to forward the port this host listens on, for as long as the
    // session lives (leaving removes the forwarding); a host only, once.
    void openRouter(const RouterSettings& settings);

    // How the router's forwarding stands (Off when it was never asked).
    RouterPort::Status getRouterStatus() const;

    // The host, in the lobby: moves a seat to a machine that is in, or frees it
    // (NetMessage::noOwner), and tells every joiner; false when it cannot (see
    // OnlineLobby::moveSeat).
    bool moveSeat(std::uint8_t seat, std::uint8_t machine);

    // The machines in, a bit each: as the host keeps them, or as a joiner sees them in
    // its lobby (the host, itself and every machine owning a seat).
    std::uint8_t getMachines() const;

    // A machine's player name as the host knows it; "" on a joiner, which is not told.
    std::string nameOf(std::uint8_t machine) const;

    // Whether this machine hosts.
    bool isHosting() const { return hosting; }

    // The host: whether a joiner said it has the lobby's course (received or its own).
    bool hasCourse(std::uint8_t machine) const;

    // The host: the share (0 to 1) of the lobby's course sent to a joiner receiving it,
    // or a negative number when it receives none.
    double courseSent(std::uint8_t machine) const;

    // A joiner: the share (0 to 1) of the lobby's course received, or a negative number
    // when it receives none.
    double courseReceived() const;

    // The host: every joiner in said it has the lobby's course.
    bool everyoneHasCourse() const;

private:
    void handle(const NetHost::Event& event);
    void handleMessage(std::uint32_t link, const NetMessage& message);
    void handleAtHost(std::uint32_t link, const NetMessage& message);
    void handleAtJoiner(const NetMessage& message);
    void linkGone(std::uint32_t link, const std::string& why = "");
    void sendTo(std::uint32_t link, const NetMessage& message);
    void note(std::string words);
    void sendLobbies();
    void sendOutgoing();
    bool allowed(std::uint32_t link);
    void watchInputs(std::uint64_t now);
    void dropSilent(std::uint32_t link, std::uint8_t machine);
    void measureRoundTrips(std::uint64_t now);
    void closeQuietLinks(std::uint64_t now);
    void refuseHost(NetMessage::Reason why, const std::string& text);
    void answerCourse(const NetMessage& lobbyMessage);
    void offerCourse(std::uint32_t link, std::uint8_t machine, const NetMessage& answer);
    void takePiece(const NetMessage& piece);
    void sendCoursePieces();
    void tellCourseHeld();
    void refuseJoiner(std::uint32_t link, NetMessage::Reason why, const std::string& text);

    NetHost net;
    std::unique_ptr<RouterPort> router;
    bool hosting = false;
    SessionSettings settings;
    Phase phase = Phase::Connecting;
    std::string reason;
    std::vector<std::string> notes;
    DropCounts drops;

    std::unique_ptr<OnlineLobby> lobby;
    NetMessage lobbyView;
    std::map<std::uint32_t, std::uint8_t> machineOf; // link to machine (the host's link is 0)
    std::uint32_t hostLink = 0;

    MatchRecord header;
    std::unique_ptr<Lockstep> lockstep;

    // The host's new links not yet heard from, with when they came.
    std::map<std::uint32_t, std::uint64_t> awaitingHello;

    // The latest round trips measured per link, and when they were last measured.
    std::map<std::uint32_t, std::vector<std::uint32_t>> roundTrips;
    std::uint64_t lastPing = 0;

    // Since when the next step has waited for each machine's inputs (0: it does not), the
    // last poll, and when this machine itself was last held up long enough to be dropped.
    std::array<std::uint64_t, NetMessage::maxMachines> waitingSince{};
    std::uint64_t lastPoll = 0;
    std::uint64_t heldUpAt = 0;

    // The host: the course's files laid end to end as last gathered, with the offer that
    // names them; each joiner receiving it, with the bytes sent and those it holds; and
    // the machines that said they have the lobby's course.
    struct Sending
    {
        std::uint64_t sent = 0;
        std::uint64_t held = 0;
    };
    std::string offeredCourse;
    std::uint64_t offeredHash = 0;
    std::shared_ptr<const std::string> offeredBytes;
    NetMessage offer;
    std::map<std::uint32_t, Sending> sending;
    std::uint8_t withCourse = 1;

    // A joiner: the course it last answered about, and the one it receives.
    struct Receiving
    {
        std::vector<std::string> paths;
        std::vector<std::uint64_t> sizes;
        std::uint64_t total = 0;
        std::string bytes;
        std::uint64_t told = 0;
    };
    std::string answeredCourse;
    std::uint64_t answeredHash = 0;
    std::unique_ptr<Receiving> receiving;

    // Messages other than inputs counted this second, per link.
    std::uint64_t secondStarted = 0;
    std::map<std::uint32_t, std::uint32_t> countThisSecond;
};

} // namespace Birdivane
