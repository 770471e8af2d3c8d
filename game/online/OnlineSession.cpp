/*
 * Runs one machine's side of an online game, as host or joiner. The phase goes from Connecting
 * (joiners) or Lobby to Playing and back to Lobby, with Refused and Ended as the ways out, and it
 * decides which messages are taken. Nearly everything happens inside poll, which must be called
 * steadily: it reads network events, routes them by role to the lobby, the course transfer or the
 * lockstep, times out silent links, then sends what has queued. machineOf ties links to machine
 * numbers; a joiner holds just the host there, as 0, and linkGone undoes what hangs on a lost
 * link.
 */
#include "game/online/OnlineSession.hpp"

#include "game/online/MessageCodec.hpp"
#include "game/online/NetLimits.hpp"
#include "game/online/PacketFrames.hpp"
#include "game/words/ShownText.hpp"

#include <algorithm>
#include <chrono>

namespace Birdivane
{

namespace
{

// Links a host keeps: three joiners, and room for a few being refused at the same time.
constexpr std::size_t hostLinks = 8;

// A steady clock never steps back, so the unsigned differences taken between two of these times
// cannot wrap when the system clock is changed.
std::uint64_t nowMs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The lockstep's own messages: a rate limit never drops them, or the match would freeze.
bool isLockstepKind(unsigned char kind)
{
    switch (static_cast<NetMessage::Kind>(kind))
    {
    case NetMessage::Kind::Actions:
    case NetMessage::Kind::Check:
    case NetMessage::Kind::SeatsToComputer:
    case NetMessage::Kind::Desync:
    case NetMessage::Kind::Bye:
        return true;
    default:
        return false;
    }
}

// A course's pieces and the joiner's count of them: the transfer's window bounds them, and
// one dropped would stop the transfer.
bool isTransferKind(unsigned char kind)
{
    return kind == static_cast<unsigned char>(NetMessage::Kind::CoursePiece) ||
           kind == static_cast<unsigned char>(NetMessage::Kind::CourseGot);
}

// Why a link is closed when its machine's inputs stopped while it stayed linked.
const char* const inputsStopped = "its inputs stopped coming";

NetMessage messageOf(NetMessage::Kind kind)
{
    NetMessage message;
    message.kind = kind;
    return message;
}

} // namespace

// The sum is made in 64 bits so that a large round trip cannot overflow before the cap applies.
// For 100 ms and sendEvery 2: (6000 + 999) / 1000 is 6, and 6 + 2 + 1 gives a delay of 9 steps.
std::uint8_t OnlineSession::delayFor(std::uint32_t roundTripMs, std::uint8_t sendEvery)
{
    // Half the round trip, in 1/120 s steps, rounded up.
    const std::uint64_t steps = (static_cast<std::uint64_t>(roundTripMs) * 60 + 999) / 1000 + sendEvery + 1;
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(steps, NetLimits::longestDelay));
}

bool OnlineSession::host(const std::string& address, std::uint16_t port, SessionSettings given, std::string& fault)
{
    // Listening comes first: when it fails, the phase, settings and lobby are still untouched and
    // fault tells why.
    if (!net.listen(address, port, hostLinks, fault))
        return false;
    hosting = true;
    settings = std::move(given);
    // The host's own names are held to the rules its joiners' are, so every machine shows
    // and records the same.
    settings.name = ShownText::oneLine(settings.name, NetLimits::shownName);
    for (MatchRecord::Seat& seat : settings.seats)
        seat.name = ShownText::oneLine(seat.name, NetLimits::shownName);
    lobby = std::make_unique<OnlineLobby>(settings.version, settings.seats);
    // The host is machine 0 throughout; joiners get numbers from 1 up. Its own view of the lobby
    // is kept because course answers are compared with it.
    lobbyView = lobby->lobbyFor(0);
    phase = Phase::Lobby;
    return true;
}

// True means only that connecting began. The Hello goes out once poll sees the link come up, and
// the phase reaches Lobby with the host's first lobby message.
bool OnlineSession::join(const std::string& address, std::uint16_t port, SessionSettings given, std::string& fault)
{
    if (!net.connect(address, port, fault))
        return false;
    settings = std::move(given);
    phase = Phase::Connecting;
    return true;
}

void OnlineSession::setCourse(const std::string& name, std::uint64_t hash)
{
    if (!hosting || phase != Phase::Lobby)
        return;
    // The lobby takes the course before sendLobbies runs, since that call both refreshes lobbyView
    // and asks the joiners about it.
    lobby->setCourse(name, hash);
    // Every joiner answers for the new course; what was being sent of the old one stops.
    withCourse = 1;
    // Bit 0 stays set in withCourse for the host itself; a joiner's bit comes back with its
    // CourseAnswer.
    sending.clear();
    sendLobbies();
}

void OnlineSession::setOptions(std::vector<std::pair<std::string, std::string>> options)
{
    if (!hosting || phase != Phase::Lobby)
        return;
    lobby->setOptions(std::move(options));
    sendLobbies();
}

// Closes the lobby, fixes the match's header and input delay, sends each joiner its Start, and
// only then creates the host's own lockstep, so no input can go out ahead of the Start. Returns
// false, changing nothing, unless this is a host in its lobby.
bool OnlineSession::start(MatchRecord given)
{
    if (!hosting || phase != Phase::Lobby)
        return false;
    lobby->close();
    // Nothing of a course travels beside the match's inputs.
    sending.clear();
    header = std::move(given);
    // Seats come from the lobby, where joiners have taken theirs, not from the record passed in.
    // Steps, events and checks are emptied so the new match does not begin with those of another.
    header.seats.assign(lobby->getSeats().begin(), lobby->getSeats().end());
    header.steps = 0;
    header.events.clear();
    header.checks.clear();
    const std::uint32_t longest = longestRoundTripMs();

    LockstepSetup setup;
    setup.machine = 0;
    setup.machines = lobby->getMachines();
    setup.owners = lobby->getOwners();
    // At least 1 and at most longestGathering. The clamped value feeds delayFor and travels in the
    // Start, so the machines share one sendEvery and one delay.
    setup.sendEvery = std::clamp<std::uint8_t>(settings.sendEvery, 1, NetLimits::longestGathering);
    setup.delay = delayFor(longest, setup.sendEvery);
    NetMessage begin = messageOf(NetMessage::Kind::Start);
    begin.header = header;
    begin.owners = setup.owners;
    begin.delay = setup.delay;
    begin.sendEvery = setup.sendEvery;
    for (const auto& link : machineOf)
    {
        // The one field that differs between joiners: it tells the receiver which machine it is.
        begin.machine = link.second;
        sendTo(link.first, begin);
    }
    lockstep = std::make_unique<Lockstep>(setup, drops);
    phase = Phase::Playing;
    net.flush();
    return true;
}

// Ends the match but keeps the links, so the same machines can play again. The lockstep's last
// messages are flushed before the phase changes; a joiner stops there and waits for the host's
// next lobby message.
void OnlineSession::matchOver()
{
    if (phase != Phase::Playing || !lockstep)
        return;
    lockstep->finish();
    sendOutgoing();
    net.flush();
    phase = Phase::Lobby;
    if (!hosting)
        return;
    // Machines that left during the match free their seats for the rematch.
    for (std::uint8_t machine = 1; machine < NetMessage::maxMachines; ++machine)
    {
        const bool linked = std::any_of(machineOf.begin(), machineOf.end(),
                                        [machine](const auto& link) { return link.second == machine; });
        if (!linked)
            lobby->leave(machine);
    }
    sendLobbies();
}

// The order matters: received messages are handled before the time limits are checked, so a Hello
// or an input that came in this very call still counts, and the sending steps come last so that
// they answer what was just heard.
void OnlineSession::poll(std::uint32_t waitMs)
{
    // A machine held up (stopped, swapped out) longer than the others wait for it was
    // dropped by them: when its link then closes, that is why, not the host leaving.
    const std::uint64_t before = nowMs();
    // lastPoll still holds the previous call's time here; watchInputs moves it forward later in
    // this call.
    if (lastPoll != 0 && before - lastPoll >= std::min<std::uint64_t>(settings.quietMs, NetHost::silenceMs))
        heldUpAt = before;
    std::vector<NetHost::Event> events;
    net.service(events, waitMs);
    // Read again because service may have waited up to waitMs.
    const std::uint64_t now = nowMs();
    // Message counts are kept for windows of a second, begun afresh for all links together.
    if (now - secondStarted >= 1000)
    {
        secondStarted = now;
        countThisSecond.clear();
    }
    for (const NetHost::Event& event : events)
        handle(event);
    measureRoundTrips(now);
    closeQuietLinks(now);
    watchInputs(now);
    sendCoursePieces();
    tellCourseHeld();
    // This machine's inputs and what it passes on leave together, once a poll.
    sendOutgoing();
    net.flush();
}

// Says goodbye and closes the links. The flush between the Bye and the disconnects lets the
// messages go before their links do.
void OnlineSession::leave()
{
    // What is still waiting goes first: a disagreement found here must reach the others.
    sendOutgoing();
    const NetMessage bye = messageOf(NetMessage::Kind::Bye);
    for (const auto& link : machineOf)
        sendTo(link.first, bye);
    net.flush();
    for (const auto& link : std::map<std::uint32_t, std::uint8_t>(machineOf))
        net.disconnect(link.first);
    machineOf.clear();
    net.flush();
    // A refusal keeps its phase, and a reason already set is kept too, so leaving afterwards does
    // not hide why the session ended.
    if (phase != Phase::Refused)
        phase = Phase::Ended;
    if (reason.empty())
        reason = "left";
    router.reset();
}

// Works for a host that has not ended, and once: a second call while a router port is held does
// nothing. The port comes from net, so host must have succeeded before.
void OnlineSession::openRouter(const RouterSettings& settings)
{
    if (hosting && !router && phase != Phase::Ended)
        router = std::make_unique<RouterPort>(settings, net.port());
}

RouterPort::Status OnlineSession::getRouterStatus() const
{
    if (!router)
    {
        RouterPort::Status off;
        off.state = RouterPort::State::Off;
        return off;
    }
    return router->status();
}

// Only the host measures, and only in the lobby, because the delay is fixed when the match starts.
// The answers are collected in handleMessage.
void OnlineSession::measureRoundTrips(std::uint64_t now)
{
    if (!hosting || phase != Phase::Lobby || now - lastPing < pingEveryMs)
        return;
    lastPing = now;
    NetMessage ping = messageOf(NetMessage::Kind::Ping);
    // Cut to 32 bits; the unsigned subtraction on the Pong still comes out right when the stamp
    // wraps. Sent at 4294967290 and answered at 10, it gives 16 ms.
    ping.stamp = static_cast<std::uint32_t>(now);
    for (const auto& link : machineOf)
        sendTo(link.first, ping);
}

// Finds machines the lockstep has been waiting on for too long. waitingSince holds when a wait
// began, with 0 for no wait, and goes back to 0 as soon as the lockstep no longer waits on that
// machine.
void OnlineSession::watchInputs(std::uint64_t now)
{
    // Waits measured across this machine's own hold-ups blame nobody.
    const bool heldUp = lastPoll != 0 && now - lastPoll >= 1000;
    // Moved forward in every phase, so the first check after a match starts does not mistake time
    // in the lobby for a hold-up. Polls must come less than a second apart while playing, or the
    // waits below are reset before they can run out.
    lastPoll = now;
    if (phase != Phase::Playing || !lockstep || heldUp)
    {
        waitingSince.fill(0);
        return;
    }
    for (std::uint8_t machine = 0; machine < NetMessage::maxMachines; ++machine)
        if (!lockstep->waitsOn(machine))
            waitingSince[machine] = 0;
        else if (waitingSince[machine] == 0)
            waitingSince[machine] = now;
    if (!hosting)
    {
        // A joiner judges nobody but the host, and gives it twice the time the host gives a
        // joiner: with quietMs at 5000, the host drops a silent joiner after 5 seconds, and a
        // joiner gives up on the host after 10.
        if (waitingSince[0] != 0 && now - waitingSince[0] >= 2ull * settings.quietMs)
            lockstep->hostGone("the host's inputs stopped coming");
        return;
    }
    // Walks a copy, because dropSilent ends in linkGone, which erases from machineOf.
    for (const auto& link : std::map<std::uint32_t, std::uint8_t>(machineOf))
    {
        const std::uint64_t since = waitingSince[link.second];
        if (since != 0 && now - since >= settings.quietMs)
            dropSilent(link.first, link.second);
    }
}

void OnlineSession::dropSilent(std::uint32_t link, std::uint8_t machine)
{
    // Linked but silent counts as gone: its seats go to computers at one step on every
    // machine, and it is told so itself before its link closes.
    waitingSince[machine] = 0;
    // The order is needed: the lockstep queues its messages about the loss, sendOutgoing can still
    // reach the silent machine because it is in machineOf, and the flush comes before the link
    // closes. linkGone then reports the same machine to the lockstep again, which machineGone has
    // to bear.
    lockstep->machineGone(machine);
    sendOutgoing();
    net.flush();
    net.disconnect(link);
    linkGone(link, inputsStopped);
}

// A link that connected but sent no Hello in time is closed, so that it does not hold one of the
// few places a host has. It was never a machine, so neither lobby nor lockstep needs telling.
void OnlineSession::closeQuietLinks(std::uint64_t now)
{
    for (auto link = awaitingHello.begin(); link != awaitingHello.end();)
    {
        if (now - link->second < helloWithinMs)
        {
            ++link;
            continue;
        }
        net.disconnect(link->first);
        // erase returns the next entry; stepping on from the erased one would be invalid.
        link = awaitingHello.erase(link);
    }
}

// Adds the two longest round trips, since inputs between two joiners pass through the host and
// cross both links; delayFor then halves the sum. For 40, 90 and 60 ms the result is 90 + 60 =
// 150. With a single joiner, next stays 0 and its own round trip is the result.
std::uint32_t OnlineSession::longestRoundTripMs() const
{
    std::uint32_t longest = 0;
    std::uint32_t next = 0;
    for (const auto& link : machineOf)
    {
        // A link with no measured pings, such as one whose samples were dropped after a course
        // transfer, falls back on the network layer's own figure.
        const auto measured = roundTrips.find(link.first);
        // The longest of the latest: a delay long enough for the usual jitter.
        const std::uint32_t roundTrip = measured == roundTrips.end() || measured->second.empty()
                                            ? net.roundTripMs(link.first)
                                            : *std::max_element(measured->second.begin(), measured->second.end());
        next = std::max(next, std::min(longest, roundTrip));
        longest = std::max(longest, roundTrip);
    }
    return longest + next;
}

// Counts the message as it asks, so call it once per message. Past mostPerSecond the answer is
// false, with a Flood noted, until poll clears the counts.
bool OnlineSession::allowed(std::uint32_t link)
{
    if (++countThisSecond[link] <= mostPerSecond)
        return true;
    drops.add(DropCounts::Reason::Flood);
    return false;
}

void OnlineSession::handle(const NetHost::Event& event)
{
    switch (event.type)
    {
    case NetHost::Event::Type::Connected:
        // At the host a new link is nobody yet: it gets a machine number only when its Hello is
        // accepted. A joiner enters the host as machine 0 and speaks first.
        if (hosting)
            awaitingHello[event.link] = nowMs();
        else if (phase == Phase::Connecting)
        {
            hostLink = event.link;
            machineOf[event.link] = 0;
            NetMessage hello = messageOf(NetMessage::Kind::Hello);
            hello.version = settings.version;
            hello.text = settings.name;
            hello.seats = settings.seats;
            sendTo(event.link, hello);
        }
        break;
    case NetHost::Event::Type::Disconnected:
        // The link may have closed before its Hello, or after it was already taken out of
        // machineOf; at the host, linkGone ignores links it does not know.
        awaitingHello.erase(event.link);
        linkGone(event.link);
        break;
    case NetHost::Event::Type::Received:
    {
        std::vector<PacketFrames::Frame> frames;
        if (!PacketFrames::split(event.bytes.data(), event.bytes.size(), frames))
        {
            // A packet that cannot be split is dropped whole, and counts once toward the link's
            // limit.
            if (allowed(event.link))
                drops.add(DropCounts::Reason::Malformed);
            break;
        }
        // A link closed by one of its messages (a refused joiner) is heard no further.
        for (std::size_t i = 0; i < frames.size() && net.has(event.link); ++i)
        {
            // An empty frame has no kind byte to read, so its size is tested first and it counts
            // toward the limit like ordinary messages.
            const bool counted =
                frames[i].size == 0 || !(isLockstepKind(frames[i].data[0]) || isTransferKind(frames[i].data[0]));
            if (counted && !allowed(event.link))
                continue;
            NetMessage message;
            DropCounts::Reason why;
            if (MessageCodec::decode(frames[i].data, frames[i].size, message, why))
                handleMessage(event.link, message);
            else
                drops.add(why);
        }
        break;
    }
    }
}

// Pings are answered in whatever phase or role this machine is. The rest goes by role, and a
// joiner listens to the host's link alone.
void OnlineSession::handleMessage(std::uint32_t link, const NetMessage& message)
{
    if (message.kind == NetMessage::Kind::Ping)
    {
        NetMessage pong = messageOf(NetMessage::Kind::Pong);
        pong.stamp = message.stamp;
        sendTo(link, pong);
    }
    else if (message.kind == NetMessage::Kind::Pong)
    {
        // A round trip of the host's own ping; later than a second is no answer to it.
        const std::uint32_t took = static_cast<std::uint32_t>(nowMs()) - message.stamp;
        if (hosting && machineOf.count(link) && took < 1000)
        {
            // Keeps the newest keptRoundTrips samples, oldest first. The machineOf test above
            // keeps links without a machine from leaving samples behind.
            std::vector<std::uint32_t>& kept = roundTrips[link];
            kept.push_back(took);
            if (kept.size() > keptRoundTrips)
                kept.erase(kept.begin());
        }
    }
    else if (hosting)
        handleAtHost(link, message);
    else if (link == hostLink)
        handleAtJoiner(message);
}

void OnlineSession::handleAtHost(std::uint32_t link, const NetMessage& message)
{
    const auto known = machineOf.find(link);
    // Until its Hello is accepted a link may send nothing else here, so later cases can count on a
    // machine number and a place in the lobby.
    if (known == machineOf.end())
    {
        if (message.kind != NetMessage::Kind::Hello)
        {
            drops.add(DropCounts::Reason::Unexpected);
            return;
        }
        awaitingHello.erase(link);
        NetMessage refusal;
        // The protocol is compared before the lobby sees the Hello; a mismatch never reaches
        // lobby->join, which would otherwise fill in the refusal itself.
        if (message.speaks != NetMessage::protocol)
        {
            refusal = messageOf(NetMessage::Kind::Refuse);
            refusal.reason = NetMessage::Reason::Version;
            refusal.text = "the host speaks online protocol " + std::to_string(NetMessage::protocol) +
                           ", this machine " + std::to_string(message.speaks) + ": play the same Birdivane";
        }
        // 0 stands for refused: it is the host's own number, so no joiner can be given it.
        std::uint8_t machine = refusal.kind == NetMessage::Kind::Refuse ? 0 : lobby->join(message, refusal);
        // Between matches the machines that played stay for the rematch; a newcomer is told
        // that, not that a match runs.
        if (machine == 0 && phase == Phase::Lobby && refusal.reason == NetMessage::Reason::Running)
            refusal.text = "the match is over and the host is on to its rematch with the machines that played";
        if (machine == 0)
        {
            note((message.text.empty() ? std::string("a machine") : message.text) + " was refused: " + refusal.text);
            // Flushed before the link closes, or the joiner would not learn why. No linkGone is
            // needed, as the link never entered machineOf.
            sendTo(link, refusal);
            net.flush();
            net.disconnect(link);
            return;
        }
        // Entered before sendLobbies, so the newcomer gets the lobby too; that message is what
        // tells it that it is in.
        machineOf[link] = machine;
        note(message.text + " joined");
        sendLobbies();
        return;
    }
    // The number comes from the link, not from the message, so a joiner speaks only for itself. It
    // is copied because the cases below may erase the entry that known points to.
    const std::uint8_t machine = known->second;
    switch (message.kind)
    {
    case NetMessage::Kind::Bye:
        net.disconnect(link);
        // Done at once instead of waiting for the Disconnected event; if that comes later,
        // linkGone finds no entry and does nothing.
        linkGone(link);
        break;
    case NetMessage::Kind::Refuse:
        // A joiner backs out, lacking the course.
        net.disconnect(link);
        linkGone(link, message.text);
        break;
    case NetMessage::Kind::CourseAnswer:
        // An answer about a course no longer chosen, or one overtaken by the start, is
        // simply late: the host did not wait for it.
        if (phase != Phase::Lobby || message.course != lobbyView.course || message.courseHash != lobbyView.courseHash)
            break;
        // Yes sets the machine's bit: for machine 2, 1 becomes 1 | 4 = 5. No brings an offer,
        // unless a transfer to that link is already under way, so a repeated answer does not start
        // it over.
        if (message.hasCourse)
        {
            withCourse = static_cast<std::uint8_t>(withCourse | (1u << machine));
            // Pings that waited behind the course's pieces say nothing of the line: the
            // input delay is chosen from ones measured after it.
            if (sending.erase(link) > 0)
                roundTrips.erase(link);
        }
        else if (!sending.count(link))
            offerCourse(link, machine, message);
        break;
    case NetMessage::Kind::CourseGot:
    {
        const auto receiver = sending.find(link);
        if (receiver == sending.end())
            break; // a count for a transfer that stopped
        // The count can only grow and never passes what was sent, which keeps sent - held from
        // wrapping in sendCoursePieces. With 3000 sent and 1000 held, a claim of 9000 becomes 3000
        // and one of 500 leaves 1000.
        receiver->second.held = std::max(receiver->second.held, std::min(message.offset, receiver->second.sent));
        break;
    }
    default:
        if (phase == Phase::Playing)
            lockstep->receive(machine, message);
        else
            drops.add(DropCounts::Reason::Unexpected);
        break;
    }
}

// The joiner's way to back out. It does not close the link itself: the host does so on reading the
// refusal, and linkGone then leaves the Refused phase and its reason as they are.
void OnlineSession::refuseHost(NetMessage::Reason why, const std::string& text)
{
    NetMessage refusal = messageOf(NetMessage::Kind::Refuse);
    refusal.reason = why;
    refusal.text = text;
    sendTo(hostLink, refusal);
    net.flush();
    phase = Phase::Refused;
    reason = text;
}

// Each kind is taken only in the phases it belongs to; out of place it is counted as Unexpected
// and changes nothing.
void OnlineSession::handleAtJoiner(const NetMessage& message)
{
    switch (message.kind)
    {
    case NetMessage::Kind::Refuse:
        if (phase == Phase::Connecting || phase == Phase::Lobby)
        {
            phase = Phase::Refused;
            reason = message.text;
        }
        else
            drops.add(DropCounts::Reason::Unexpected);
        break;
    case NetMessage::Kind::Lobby:
        if (phase != Phase::Connecting && phase != Phase::Lobby)
        {
            drops.add(DropCounts::Reason::Unexpected);
            break;
        }
        // The first lobby message ends Connecting; later ones replace the view whole.
        lobbyView = message;
        phase = Phase::Lobby;
        answerCourse(message);
        break;
    case NetMessage::Kind::CourseOffer:
        // An offer is taken only for the course this machine last answered about, and only while
        // no other transfer runs.
        if (phase != Phase::Lobby || receiving || message.course != answeredCourse ||
            message.courseHash != answeredHash)
        {
            drops.add(DropCounts::Reason::Unexpected);
            break;
        }
        receiving = std::make_unique<Receiving>();
        receiving->paths = message.filePaths;
        receiving->sizes = message.fileSizes;
        for (std::uint64_t size : message.fileSizes)
            receiving->total += size;
        receiving->bytes.reserve(static_cast<std::size_t>(receiving->total));
        // With nothing to send the host sends no pieces, so the transfer is finished here.
        // takePiece skips its piece check, as this message is an offer, and goes straight on to
        // keeping the files.
        if (receiving->total == 0)
            takePiece(message);
        break;
    case NetMessage::Kind::CoursePiece:
        if (phase != Phase::Lobby || !receiving)
        {
            drops.add(DropCounts::Reason::Unexpected);
            break;
        }
        takePiece(message);
        break;
    case NetMessage::Kind::Start:
    {
        if (phase != Phase::Lobby)
        {
            drops.add(DropCounts::Reason::Unexpected);
            break;
        }
        // Version and course are checked before anything is set up; a failure tells the host and
        // leaves this machine Refused, without a lockstep.
        if (message.header.gameVersion != settings.version)
        {
            refuseHost(NetMessage::Reason::Version, "the host plays version " + message.header.gameVersion +
                                                        ", this machine " + settings.version);
            break;
        }
        if (!(settings.hasCourse && settings.hasCourse(message.header.course, message.header.courseHash)))
        {
            refuseHost(NetMessage::Reason::CourseMissing, "the course " + message.header.course + " is missing");
            break;
        }
        header = message.header;
        LockstepSetup setup;
        setup.machine = message.machine;
        setup.owners = message.owners;
        setup.delay = message.delay;
        setup.sendEvery = message.sendEvery;
        // The host's bit and this machine's are set even if neither owns a seat; the others come
        // from the seat owners. Machine 1 starts from 1 | 2 = 3, and an owner 2 makes it 7.
        setup.machines = static_cast<std::uint8_t>(1u | (1u << message.machine));
        for (std::uint8_t owner : message.owners)
            if (owner != NetMessage::noOwner)
                setup.machines |= static_cast<std::uint8_t>(1u << owner);
        lockstep = std::make_unique<Lockstep>(setup, drops);
        phase = Phase::Playing;
        break;
    }
    case NetMessage::Kind::Bye:
        // The host said it leaves: however long this machine was held up, that is why.
        heldUpAt = 0;
        linkGone(hostLink);
        break;
    default:
        // Whatever a joiner hears came over the host's link, so it is handed in as machine 0's.
        if (phase == Phase::Playing)
            lockstep->receive(0, message);
        else
            drops.add(DropCounts::Reason::Unexpected);
        break;
    }
}

// Undoes one link: its samples, its transfer, its course bit, and its place in the lobby or match.
// Several paths lead here for the same link; erasing it from machineOf makes a later call harmless
// to the machine that next gets the number.
void OnlineSession::linkGone(std::uint32_t link, const std::string& why)
{
    const auto known = machineOf.find(link);
    if (known == machineOf.end())
    {
        // A joiner's connection that never came about.
        if (!hosting && phase == Phase::Connecting)
        {
            reason = "the host cannot be reached";
            phase = Phase::Ended;
        }
        return;
    }
    const std::uint8_t machine = known->second;
    machineOf.erase(known);
    roundTrips.erase(link);
    sending.erase(link);
    // Cleared so that a newcomer given this number does not inherit the answer: 7 without machine
    // 2 is 7 & ~4 = 3.
    withCourse = static_cast<std::uint8_t>(withCourse & ~(1u << machine));
    if (hosting)
    {
        // The name is asked for before lobby->leave gives up the place. In a match the place is
        // kept until matchOver, and the lockstep alone is told.
        note(lobby->nameOf(machine) + (why.empty() ? " left" : " left: " + why));
        if (phase == Phase::Playing)
            lockstep->machineGone(machine);
        else
        {
            lobby->leave(machine);
            sendLobbies();
        }
        return;
    }
    // heldUpAt is 0 when no hold-up was seen. An old one explains nothing, so it counts only
    // within twice the silence limit.
    const bool dropped = heldUpAt != 0 && nowMs() - heldUpAt < 2ull * NetHost::silenceMs;
    // In a match the phase stays Playing and the lockstep gets the reason; elsewhere the session
    // itself ends, unless it was already refused.
    if (phase == Phase::Playing)
        lockstep->hostGone(dropped ? Lockstep::droppedReason : "the host left");
    else if (phase != Phase::Refused)
    {
        reason = phase == Phase::Connecting ? "the host did not answer: it may play another version of Birdivane"
                 : dropped                  ? "the host dropped this machine: it stopped answering"
                                            : "the host left";
        phase = Phase::Ended;
    }
}

void OnlineSession::note(std::string words)
{
    // The latest only: machines coming and going again and again must not fill memory.
    if (notes.size() >= keptNotes)
        notes.erase(notes.begin());
    notes.push_back(std::move(words));
}

// Puts one message in a packet of its own and does not flush, so a caller about to disconnect has
// to flush first.
void OnlineSession::sendTo(std::uint32_t link, const NetMessage& message)
{
    std::vector<unsigned char> packet;
    PacketFrames::append(packet, MessageCodec::encode(message));
    net.send(link, packet);
}

// Call after a change to the lobby: it renews the host's own view, then sends each linked machine
// the lobby as made for its number.
void OnlineSession::sendLobbies()
{
    lobbyView = lobby->lobbyFor(0);
    for (const auto& link : machineOf)
        sendTo(link.first, lobby->lobbyFor(link.second));
}

void OnlineSession::sendOutgoing()
{
    if (!lockstep)
        return;
    // One packet per link for all that is to go, in order (a start message, the largest,
    // goes on its own).
    std::map<std::uint32_t, std::vector<unsigned char>> packets;
    for (const Outgoing& out : lockstep->takeOutgoing())
    {
        // Encoded once, then copied into the packet of each link it is meant for.
        const std::vector<unsigned char> bytes = MessageCodec::encode(out.message);
        for (const auto& link : machineOf)
        {
            // A message to everyone still skips the machine named in except; otherwise just the
            // one addressed gets it.
            const bool chosen = out.to == Outgoing::everyone ? link.second != out.except : link.second == out.to;
            if (!chosen)
                continue;
            std::vector<unsigned char>& packet = packets[link.first];
            // A packet that the next message would take past the limit is sent first, which keeps
            // the order within the link.
            if (packet.size() + bytes.size() + 4 > NetLimits::message)
            {
                net.send(link.first, packet);
                packet.clear();
            }
            PacketFrames::append(packet, bytes);
        }
    }
    for (const auto& packet : packets)
        net.send(packet.first, packet.second);
}

bool OnlineSession::moveSeat(std::uint8_t seat, std::uint8_t machine)
{
    if (!hosting || phase != Phase::Lobby || !lobby->moveSeat(seat, machine))
        return false;
    sendLobbies();
    return true;
}

// One bit per machine, so 5 means machines 0 and 2. The host asks its lobby; a joiner works it out
// from its last lobby message, and has none to go by while connecting or after a refusal.
std::uint8_t OnlineSession::getMachines() const
{
    if (hosting && lobby)
        return lobby->getMachines();
    if (phase == Phase::Connecting || phase == Phase::Refused)
        return 0;
    // The remainder keeps the shift in range whatever number the message held; owners of
    // maxMachines or more set no bit.
    std::uint8_t machines = static_cast<std::uint8_t>(1u | (1u << (lobbyView.machine % NetMessage::maxMachines)));
    for (std::uint8_t owner : lobbyView.owners)
        if (owner < NetMessage::maxMachines)
            machines |= static_cast<std::uint8_t>(1u << owner);
    return machines;
}

// Only a host knows names by machine; a joiner gets an empty string.
std::string OnlineSession::nameOf(std::uint8_t machine) const
{
    return hosting && lobby ? lobby->nameOf(machine) : std::string();
}

// Turns away a machine already in the lobby, so unlike the refusal of a Hello it ends in linkGone,
// which frees its seats and sends the others the new lobby.
void OnlineSession::refuseJoiner(std::uint32_t link, NetMessage::Reason why, const std::string& text)
{
    NetMessage refusal = messageOf(NetMessage::Kind::Refuse);
    refusal.reason = why;
    refusal.text = text;
    sendTo(link, refusal);
    net.flush();
    net.disconnect(link);
    linkGone(link, text);
}

void OnlineSession::offerCourse(std::uint32_t link, std::uint8_t machine, const NetMessage& answer)
{
    // The files are gathered once for every joiner that asks for this course.
    if (!offeredBytes || offeredCourse != answer.course || offeredHash != answer.courseHash)
    {
        CourseFiles files;
        std::string fault;
        // A host without gatherCourse leaves fault empty, and the joiner is then told that no
        // courses are sent.
        if (!settings.gatherCourse || !settings.gatherCourse(answer.course, answer.courseHash, files, fault))
        {
            refuseJoiner(link, NetMessage::Reason::CourseRefused,
                         "the course " + answer.course + " cannot be sent: " +
                             (fault.empty() ? std::string("the host does not send courses") : fault));
            return;
        }
        std::vector<std::uint64_t> sizes;
        std::string bytes;
        offer = messageOf(NetMessage::Kind::CourseOffer);
        offer.course = answer.course;
        offer.courseHash = answer.courseHash;
        for (const CourseFiles::File& file : files.files)
        {
            offer.filePaths.push_back(file.path);
            offer.fileSizes.push_back(file.bytes.size());
            sizes.push_back(file.bytes.size());
        }
        // The joiner holds the offer to these bounds too; the host says why before it sends.
        if (!CourseFiles::fitsBounds(sizes, fault))
        {
            refuseJoiner(link, NetMessage::Reason::CourseRefused,
                         "the course " + answer.course + " cannot be sent: " + fault);
            return;
        }
        // Joined in the order of the offer's sizes, because the joiner cuts the files apart by
        // those sizes alone.
        for (const CourseFiles::File& file : files.files)
            bytes += file.bytes;
        offeredCourse = answer.course;
        offeredHash = answer.courseHash;
        offeredBytes = std::make_shared<const std::string>(std::move(bytes));
    }
    note(lobby->nameOf(machine) + " receives the course");
    sendTo(link, offer);
    // The entry is what makes sendCoursePieces serve this link, from byte 0. It is made after the
    // offer is sent, as the joiner drops pieces that come before it.
    sending[link] = Sending{};
}

// Sends to each receiver until the bytes it has not confirmed reach courseWindow. With a window of
// 100 and pieces of 40, it stops at 120 sent, the last piece running over; once 40 are confirmed,
// 80 are open and one more goes.
void OnlineSession::sendCoursePieces()
{
    if (!hosting || phase != Phase::Lobby || !offeredBytes)
        return;
    const std::string& bytes = *offeredBytes;
    for (auto& receiver : sending)
    {
        Sending& state = receiver.second;
        while (state.sent < bytes.size() && state.sent - state.held < courseWindow)
        {
            NetMessage piece = messageOf(NetMessage::Kind::CoursePiece);
            piece.offset = state.sent;
            // The last piece is whatever remains, often shorter than the others.
            const std::size_t length =
                static_cast<std::size_t>(std::min<std::uint64_t>(NetLimits::coursePiece, bytes.size() - state.sent));
            piece.piece = bytes.substr(static_cast<std::size_t>(state.sent), length);
            sendTo(receiver.first, piece);
            state.sent += length;
        }
    }
}

// Answers once per course, though lobby messages also come for moved seats and changed options.
// The name and hash are stored before the answer goes, since the offer that may follow is checked
// against them.
void OnlineSession::answerCourse(const NetMessage& lobbyMessage)
{
    if (lobbyMessage.course.empty() ||
        (lobbyMessage.course == answeredCourse && lobbyMessage.courseHash == answeredHash))
        return;
    // A new course: what was coming of another stops (the host stopped sending it).
    receiving.reset();
    answeredCourse = lobbyMessage.course;
    answeredHash = lobbyMessage.courseHash;
    NetMessage answer = messageOf(NetMessage::Kind::CourseAnswer);
    answer.course = lobbyMessage.course;
    answer.courseHash = lobbyMessage.courseHash;
    answer.hasCourse = settings.hasCourse && settings.hasCourse(answer.course, answer.courseHash);
    // Missing, and with no way to take it: this machine backs out at once. Otherwise a no is sent,
    // which asks the host for an offer.
    if (!answer.hasCourse && !(settings.takesCourses && settings.keepCourse))
    {
        refuseHost(NetMessage::Reason::CourseMissing,
                   "the course " + answer.course + " is missing, and this machine takes no courses from hosts");
        return;
    }
    sendTo(hostLink, answer);
}

void OnlineSession::takePiece(const NetMessage& piece)
{
    Receiving& state = *receiving;
    if (piece.kind == NetMessage::Kind::CoursePiece)
    {
        // Pieces must join up exactly and stay within the offered total. With 80 of 100 held, a
        // piece at 80 of 30 bytes is refused, since 30 is more than the 20 left; the subtraction
        // cannot wrap because the held bytes never pass the total.
        if (piece.offset != state.bytes.size() || piece.piece.size() > state.total - state.bytes.size())
        {
            receiving.reset();
            refuseHost(NetMessage::Reason::Protocol, "the host sent a piece of the course out of its place");
            return;
        }
        state.bytes += piece.piece;
    }
    if (state.bytes.size() < state.total)
        return;
    CourseFiles files;
    std::size_t at = 0;
    // Cuts the bytes back into files: sizes 10, 0 and 5 start at 0, 10 and 10, so an empty file is
    // kept as one.
    for (std::size_t i = 0; i < state.paths.size(); ++i)
    {
        const std::size_t size = static_cast<std::size_t>(state.sizes[i]);
        files.files.push_back({state.paths[i], state.bytes.substr(at, size)});
        at += size;
    }
    // The files hold copies by now; state refers into receiving and must not be used after this.
    receiving.reset();
    // An empty result means the course was kept; otherwise it is the reason passed on to the host.
    const std::string refusal = settings.keepCourse(answeredCourse, answeredHash, files);
    if (!refusal.empty())
    {
        refuseHost(NetMessage::Reason::CourseRefused, "the course " + answeredCourse + " was not kept: " + refusal);
        return;
    }
    // This second answer is what sets the machine's bit at the host and ends the transfer there.
    NetMessage answer = messageOf(NetMessage::Kind::CourseAnswer);
    answer.course = answeredCourse;
    answer.courseHash = answeredHash;
    answer.hasCourse = true;
    sendTo(hostLink, answer);
}

// Reports at most once a poll, and only when the count changed, so many pieces share one message.
// After the last piece receiving is gone, and the CourseAnswer takes the place of a final count.
void OnlineSession::tellCourseHeld()
{
    if (hosting || !receiving || receiving->told == receiving->bytes.size())
        return;
    receiving->told = receiving->bytes.size();
    NetMessage got = messageOf(NetMessage::Kind::CourseGot);
    got.offset = receiving->told;
    sendTo(hostLink, got);
}

bool OnlineSession::hasCourse(std::uint8_t machine) const
{
    // The range is tested before the shift. With withCourse at 5, machines 0 and 2 have the course
    // and 1 does not.
    return machine < NetMessage::maxMachines && (withCourse & (1u << machine)) != 0;
}

// The share the machine has confirmed, from 0 to 1, not what was merely sent; -1 when nothing is
// being sent to it.
double OnlineSession::courseSent(std::uint8_t machine) const
{
    for (const auto& link : machineOf)
    {
        const auto receiver = sending.find(link.first);
        if (link.second != machine || receiver == sending.end() || !offeredBytes)
            continue;
        return offeredBytes->empty() ? 1.0
                                     : static_cast<double>(receiver->second.held) /
                                           static_cast<double>(offeredBytes->size());
    }
    return -1.0;
}

double OnlineSession::courseReceived() const
{
    if (!receiving)
        return -1.0;
    // An empty course counts as complete, which also avoids dividing by zero.
    return receiving->total == 0 ? 1.0
                                 : static_cast<double>(receiving->bytes.size()) / static_cast<double>(receiving->total);
}

bool OnlineSession::everyoneHasCourse() const
{
    if (!hosting || !lobby)
        return false;
    // Zero when no machine in the lobby lacks its bit: machines 7 with withCourse 5 leaves 2, so
    // machine 1 is still without the course.
    return (lobby->getMachines() & ~withCourse) == 0;
}

} // namespace Birdivane
