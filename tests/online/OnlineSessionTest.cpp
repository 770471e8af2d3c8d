// Online sessions over ENet on 127.0.0.1 (and [::1]), each on a port the system picks:
// joining by address and by name, and its refusals, matches of two and four machines directly and through the bad-network
// relay, and machines leaving. Every run is bounded in steps and in time.
#include "FakeMatch.hpp"

#include "game/online/MessageCodec.hpp"
#include "game/online/OnlineSession.hpp"
#include "game/online/PacketFrames.hpp"
#include "game/online/TakeoverNotice.hpp"
#include "tools/netrelay/BadNetworkRelay.hpp"
#include "tools/netrelay/HalfOpenFlood.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace Birdivane;

namespace
{

using Phase = OnlineSession::Phase;
using Seat = MatchRecord::Seat;
using Clock = std::chrono::steady_clock;

const std::string loopback = "127.0.0.1";
const std::string version = "0.9.0 (test)";
const std::string course = "town.tmx";
// Not zero, so a machine set up with a hash of 0 has no match for the course and counts as lacking
// it.
constexpr std::uint64_t courseHash = 0xc0ffee;

// A machine's settings: its name, the seats it claims, its version, and the one course it
// has.
SessionSettings settingsOf(const std::string& name, std::initializer_list<std::size_t> seats,
                           const std::string& ownVersion = version, std::uint64_t hasHash = courseHash)
{
    SessionSettings settings;
    settings.version = ownVersion;
    settings.name = name;
    // The seats are switched off first, so the machine claims just the ones listed.
    for (Seat& seat : settings.seats)
        seat.kind = Seat::Kind::Off;
    for (std::size_t seat : seats)
    {
        settings.seats[seat].kind = Seat::Kind::Person;
        // Seats count from 0 and the names from 1, so Bo claiming seat 2 is called Bo3 there.
        // Several tests look for these names.
        settings.seats[seat].name = name + std::to_string(seat + 1);
    }
    // The hash is copied into the function, which is called long after this helper has returned.
    // No keepCourse is set here, and a machine without one is treated as taking no courses from
    // hosts.
    settings.hasCourse = [hasHash](const std::string& name, std::uint64_t hash) {
        return name == course && hash == hasHash;
    };
    return settings;
}

// The seats are left alone: the host fills them in from its lobby when the match starts, which the
// test of moved seats checks in the header that comes out.
MatchRecord headerOf()
{
    MatchRecord header;
    header.gameVersion = version;
    header.course = course;
    header.courseHash = courseHash;
    header.seed = 99;
    header.options = {{"length", "150"}};
    return header;
}

// A relay to the port that delays each datagram 20 ms and up to `jitterMs` more, loses 5 %
// and duplicates and reorders 1 %.
BadNetworkRelay::Settings badNetworkTo(std::uint16_t port, std::uint32_t jitterMs, std::uint32_t seed)
{
    BadNetworkRelay::Settings bad;
    bad.target = port;
    bad.delayMs = 20;
    bad.jitterMs = jitterMs;
    bad.loss = 0.05;
    bad.duplicate = 0.01;
    bad.reorder = 0.01;
    // The seed is given by the caller, so a run draws the same random numbers each time, though
    // the timing of the datagrams still varies.
    bad.seed = seed;
    return bad;
}

// Sessions polled in turn until done says so, at most seconds long; false on the bound.
bool pollUntil(const std::vector<OnlineSession*>& sessions, const std::function<bool()>& done, int seconds = 10)
{
    // The sessions take turns on this one thread, so a session left out of the list stands still.
    // The tests of silent machines use that to stop one, and whoever waits for an answer must list
    // the machine that gives it. The clock is a steady one, so a change of the system's time
    // cannot cut a wait short.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    // Done is asked before the time is looked at, so a condition that already holds succeeds
    // without polling. A condition may also do work, as playTo's does when it steps the matches.
    while (!done())
    {
        if (Clock::now() > end)
            return false;
        for (OnlineSession* session : sessions)
            session->poll(1);
    }
    return true;
}

// A host and joiners on the loopback, the joiners through a relay when one is given.
struct Party
{
    OnlineSession host;
    // Held by pointer so that the reference join() returns stays good when the list grows with the
    // next machine.
    std::vector<std::unique_ptr<OnlineSession>> joiners;
    // In the order of all(), so a joiner's match stands one place further on than the joiner does
    // in its own list. Whoever takes a machine out must take out both.
    std::vector<std::unique_ptr<FakeMatch>> matches; // host's first

    // The host is first and the joiners follow in the order they came. An empty place is skipped,
    // which happens when a test has moved a session out to hold it itself.
    std::vector<OnlineSession*> all()
    {
        std::vector<OnlineSession*> sessions{&host};
        for (const auto& joiner : joiners)
            if (joiner)
                sessions.push_back(joiner.get());
        return sessions;
    }

    void hostWith(const SessionSettings& settings)
    {
        std::string fault;
        // Port 0 lets the system pick a free one, and join() asks the host for it afterwards. A
        // failed ASSERT leaves just this function, so the calling test would go on to its next
        // line.
        ASSERT_TRUE(host.host(loopback, 0, settings, fault)) << fault;
        host.setCourse(course, courseHash);
    }

    // Joins and waits for the lobby (or a refusal).
    OnlineSession& join(const SessionSettings& settings, std::uint16_t port = 0, const std::string& at = loopback)
    {
        // Port 0 stands for the host's own port, and tests pass a relay's port to go through it.
        // The checks are EXPECTs because ASSERT needs a function that returns nothing.
        joiners.push_back(std::make_unique<OnlineSession>());
        OnlineSession& joiner = *joiners.back();
        std::string fault;
        EXPECT_TRUE(joiner.join(at, port ? port : host.getNet().port(), settings, fault)) << fault;
        // The host is polled along with the joiner, or it would never answer. The wait ends on any
        // phase but Connecting, a refusal included, so the caller has to check which one it got.
        EXPECT_TRUE(pollUntil(all(), [&] { return joiner.getPhase() != Phase::Connecting; }));
        return joiner;
    }

    void start()
    {
        // The host starts first and the joiners follow when its start message reaches them. A
        // match is made from each session's own header, and a joiner has that header only once it
        // is playing, hence the wait before the matches are made.
        ASSERT_TRUE(host.start(headerOf()));
        ASSERT_TRUE(pollUntil(all(), [&] {
            for (OnlineSession* session : all())
                if (session->getPhase() != Phase::Playing)
                    return false;
            return true;
        }));
        for (OnlineSession* session : all())
            matches.push_back(std::make_unique<FakeMatch>(session->getHeader()));
    }

    // Every machine steps as fast as its inputs allow until it reaches the step.
    bool playTo(std::uint32_t step, int seconds = 20)
    {
        // Stepping is done inside the condition, so rounds of stepping and of polling take turns:
        // a machine steps until it lacks someone's inputs, and the polls then carry the next ones
        // over. This needs start() to have run, for the lockstep and for the match with the same
        // index.
        return pollUntil(
            all(),
            [&] {
                bool done = true;
                const std::vector<OnlineSession*> sessions = all();
                for (std::size_t machine = 0; machine < sessions.size(); ++machine)
                {
                    Lockstep& lockstep = *sessions[machine]->getLockstep();
                    while (lockstep.getNextStep() < step &&
                           lockstep.step(scriptedSeats(lockstep.getNextStep()), matches[machine]->function()))
                    {
                    }
                    // A machine that stopped running counts as done, or the loop would wait for it
                    // until the time ran out. A true result is therefore no proof that the step
                    // was reached, which is why tests check the state or compare the records as
                    // well.
                    done = done && (lockstep.getNextStep() >= step || lockstep.getState() != Lockstep::State::Running);
                }
                return done;
            },
            seconds);
    }
};

} // namespace

// Walks through the ways a joiner is turned away and checks both ends: the joiner gets the exact
// reason and the host a note that contains it.
TEST(OnlineSession, JoiningIsRefusedWithAClearReason)
{
    struct Case
    {
        const char* what;
        SessionSettings joiner;
        bool startFirst;
        const char* reason;
        bool endFirst = false; // the host's match ran to its end before the join
    };
    // The second case offers a hash that cannot match and has no way to keep a course, so it is
    // refused instead of being sent one. The last two differ only in whether the running match was
    // declared over before the joiner came.
    for (const Case& refused : {
             Case{"another version", settingsOf("Bo", {1}, "0.8.0"), false, "the host plays version 0.9.0 (test), this machine 0.8.0"},
             Case{"no such course, taking none", settingsOf("Bo", {1}, version, 0), false,
                  "the course town.tmx is missing, and this machine takes no courses from hosts"},
             Case{"a match already running", settingsOf("Bo", {1}), true, "the match has already started"},
             Case{"the host between matches", settingsOf("Bo", {1}), true,
                  "the match is over and the host is on to its rematch with the machines that played", true},
         })
    {
        SCOPED_TRACE(refused.what);
        Party party;
        party.hostWith(settingsOf("Ann", {0}));
        if (refused.startFirst)
        {
            ASSERT_TRUE(party.host.start(headerOf()));
        }
        // The match must have been started before it can be over, so this case sets both flags.
        if (refused.endFirst)
            party.host.matchOver();
        OnlineSession& joiner = party.join(refused.joiner);
        ASSERT_TRUE(pollUntil(party.all(), [&] { return joiner.getPhase() == Phase::Refused; }));
        EXPECT_EQ(joiner.getReason(), refused.reason);
        // The host tells its player who was refused and why, and keeps its seats to itself.
        EXPECT_TRUE(pollUntil(party.all(), [&] {
            const std::vector<std::string>& notes = party.host.getNotes();
            return !notes.empty() && notes.back().find(refused.reason) != std::string::npos;
        }));
        // Bo claimed seat 1, and a refused claim must leave no trace in the lobby.
        EXPECT_EQ(party.host.getLobby().owners[1], NetMessage::noOwner);
    }
}

TEST(OnlineSession, AHostThatNeverAnswersEndsTheJoinWithAReason)
{
    // A port on the loopback that takes datagrams and answers none.
    const int deaf = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(deaf, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the address is zero, so the system picks one. The call after it reads the
    // address back to learn which, and the join turns that number from network order into the
    // machine's own.
    ASSERT_EQ(::bind(deaf, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ::getsockname(deaf, reinterpret_cast<sockaddr*>(&address), &size);
    OnlineSession joiner;
    std::string fault;
    ASSERT_TRUE(joiner.join(loopback, ntohs(address.sin_port), settingsOf("Bo", {1}), fault)) << fault;
    // The joiner is the one session polled, for nobody answers at the other end. It has to give up
    // by itself within the default ten seconds.
    EXPECT_TRUE(pollUntil({&joiner}, [&] { return joiner.getPhase() == Phase::Ended; }));
    EXPECT_EQ(joiner.getReason(), "the host cannot be reached");
    ::close(deaf);
}

// The host holds seats 0 and 1, Bo seat 2 and Cy seat 3, so the seats have run out with three
// machines in. Di claims a seat that is taken and would get none, which differs from the next
// test, where a machine loses one claim but keeps another and stays.
TEST(OnlineSession, AFullMatchRefusesTheNextMachine)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0, 1}));
    party.join(settingsOf("Bo", {2}));
    party.join(settingsOf("Cy", {3}));
    OnlineSession& late = party.join(settingsOf("Di", {3}));
    ASSERT_TRUE(pollUntil(party.all(), [&] { return late.getPhase() == Phase::Refused; }));
    EXPECT_EQ(late.getReason(), "the match is full");
}

// Bo is machine 1 and claims seats 1 and 2; Cy is machine 2 and claims 2 and 3. Seat 2 stays with
// Bo, who came first, so the owners read 0, 1, 1, 2 and Cy's lobby has bit 2 set in its lost
// claims.
TEST(OnlineSession, ASeatTwoMachinesClaimGoesToTheFirstAndTheOtherIsTold)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    OnlineSession& first = party.join(settingsOf("Bo", {1, 2}));
    OnlineSession& second = party.join(settingsOf("Cy", {2, 3}));
    // Bo's lobby was sent before Cy came in, so it is polled until it shows Cy as the owner of
    // seat 3. Cy's own lobby has already arrived by the time join() returns.
    ASSERT_TRUE(pollUntil(party.all(), [&] { return first.getLobby().owners[3] == 2; }));
    const std::array<std::uint8_t, 4> owners{0, 1, 1, 2};
    EXPECT_EQ(party.host.getLobby().owners, owners);
    EXPECT_EQ(first.getLobby().owners, owners);
    EXPECT_EQ(second.getLobby().owners, owners);
    EXPECT_EQ(second.getLobby().lostClaims, 0b0100);
    EXPECT_EQ(first.getLobby().lostClaims, 0);
    EXPECT_EQ(second.getLobby().seats[2].name, "Bo3");
    // The host gives the seat to the machine that lost it: its claim is answered, and a
    // person there plays it, not the first machine's player.
    ASSERT_TRUE(party.host.moveSeat(2, 2));
    ASSERT_TRUE(pollUntil(party.all(), [&] { return second.getLobby().owners[2] == 2; }));
    EXPECT_EQ(second.getLobby().lostClaims, 0);
    EXPECT_EQ(second.getLobby().seats[2].kind, Seat::Kind::Person);
    // A seat that is moved takes the name of its new machine, not the one Cy gave in its claim.
    EXPECT_EQ(second.getLobby().seats[2].name, party.host.nameOf(2));
}

// The moves build on one another, so each row's owners are the state after that row and the ones
// before it. A new row in the middle changes what the later ones must expect.
TEST(OnlineSession, TheHostMovesAndFreesSeatsAndEveryJoinerSeesIt)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    OnlineSession& joiner = party.join(settingsOf("Bo", {1}));
    ASSERT_EQ(joiner.getPhase(), Phase::Lobby);
    EXPECT_EQ(party.host.nameOf(1), "Bo");
    // Bit n is set while machine n is in, so 0b11 is the host and its one joiner.
    EXPECT_EQ(party.host.getMachines(), 0b11);
    EXPECT_EQ(joiner.getMachines(), 0b11);
    EXPECT_EQ(joiner.nameOf(0), "") << "a joiner is not told names";

    struct Move
    {
        std::uint8_t seat;
        std::uint8_t machine;
        bool moved;
        std::array<std::uint8_t, 4> owners; // after the move
        Seat::Kind kind;                    // of the seat moved, after the move
    };
    constexpr std::uint8_t nobody = NetMessage::noOwner;
    const Move moves[] = {
        {0, 1, true, {1, 1, nobody, nobody}, Seat::Kind::Person}, // a person there plays it
        {3, 0, true, {1, 1, nobody, 0}, Seat::Kind::Person},      // an off seat comes as a person's
        {1, nobody, true, {1, nobody, nobody, 0}, Seat::Kind::Off},
        {2, 2, false, {1, nobody, nobody, 0}, Seat::Kind::Off}, // machine 2 is not in
        {4, 0, false, {1, nobody, nobody, 0}, Seat::Kind::Off}, // no fifth seat (the kind is seat 2's)
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(std::to_string(move.seat) + " to " + std::to_string(move.machine));
        EXPECT_EQ(party.host.moveSeat(move.seat, move.machine), move.moved);
        // A move that was refused leaves the owners as they were, so here the wait ends at once.
        // For a move that was made it lasts until the new lobby has reached the joiner.
        ASSERT_TRUE(pollUntil(party.all(), [&] { return joiner.getLobby().owners == move.owners; }));
        EXPECT_EQ(party.host.getLobby().owners, move.owners);
        // There is no seat 4 to look at, so seat 2 is read in its place.
        EXPECT_EQ(joiner.getLobby().seats[move.seat < 4 ? move.seat : 2].kind, move.kind);
    }
    EXPECT_FALSE(joiner.moveSeat(0, 0)) << "only the host assigns seats";
    party.start();
    EXPECT_FALSE(party.host.moveSeat(0, 0)) << "nor once the match runs";
    // Seat 3 began as off and was given to the host in the lobby. The header of the match must
    // carry it as a person's, or the machines would play other seats than the lobby showed.
    EXPECT_EQ(party.host.getHeader().seats[3].kind, Seat::Kind::Person);
}

// The same match is played with two and with four machines, directly and through the relay. The
// machines must end with equal records, for each runs its own copy and only inputs are sent
// between them.
TEST(OnlineSession, MachinesPlayTheSameMatchDirectlyAndThroughABadNetwork)
{
    struct Case
    {
        const char* what;
        int joiners;
        bool relayed;
    };
    for (const Case& party : {Case{"two machines", 1, false}, Case{"four machines", 3, false},
                              Case{"two machines, bad network", 1, true}, Case{"four machines, bad network", 3, true}})
    {
        SCOPED_TRACE(party.what);
        Party machines;
        machines.hostWith(settingsOf("Ann", {0}));
        // 20 ms and up to 55 more each way: round trips of 40 to 150 ms.
        BadNetworkRelay relay(badNetworkTo(machines.host.getNet().port(), 55, 2026));
        std::string fault;
        if (party.relayed)
        {
            ASSERT_TRUE(relay.start(0, fault)) << fault;
        }
        // Joiner n claims seat n, which leaves seat 0 to the host, so no claim collides. Passing
        // port 0 sends the joiner straight to the host.
        for (int joiner = 1; joiner <= party.joiners; ++joiner)
            ASSERT_EQ(machines.join(settingsOf("J" + std::to_string(joiner), {static_cast<std::size_t>(joiner)}),
                                    party.relayed ? relay.port() : 0)
                          .getPhase(),
                      Phase::Lobby);
        machines.start();
        ASSERT_TRUE(machines.playTo(600, 40));
        for (std::size_t machine = 0; machine < machines.matches.size(); ++machine)
        {
            // Needed beside playTo's result, since a machine whose match had ended would also have
            // let it return true.
            EXPECT_EQ(machines.all()[machine]->getLockstep()->getState(), Lockstep::State::Running);
            EXPECT_EQ(machines.matches[machine]->record(), machines.matches[0]->record()) << machine;
            EXPECT_EQ(machines.all()[machine]->getDrops().total(), 0u) << machine;
        }
        // Five checks in 600 steps, one to each 120. Without this, records that held no checks at
        // all would still be equal.
        EXPECT_EQ(machines.matches[0]->record().checks.size(), 5u);
        if (party.relayed)
        {
            relay.stop();
            // Proves that the relay really lost something, since a run in which nothing was lost
            // would say nothing about a bad network. The relay is stopped first, so the counts no
            // longer change.
            EXPECT_GT(relay.counts().lost, 0u);
        }
    }
}

TEST(OnlineSession, JoinersReachTheHostByIpv6AndByName)
{
    Party machines;
    machines.hostWith(settingsOf("Ann", {0}));
    // Without IPv6 the whole test is skipped, the join by name included.
    if (!machines.host.getNet().listensOnIpv6())
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    ASSERT_EQ(machines.join(settingsOf("Bo", {1}), 0, "::1").getPhase(), Phase::Lobby);
    ASSERT_EQ(machines.join(settingsOf("Cy", {2}), 0, "localhost").getPhase(), Phase::Lobby);
    machines.start();
    ASSERT_TRUE(machines.playTo(300));
    for (std::size_t machine = 0; machine < machines.matches.size(); ++machine)
    {
        // Equal records alone would not do: two machines that ended at the same step could also
        // agree.
        EXPECT_EQ(machines.all()[machine]->getLockstep()->getState(), Lockstep::State::Running) << machine;
        EXPECT_EQ(machines.matches[machine]->record(), machines.matches[0]->record()) << machine;
    }
}

// Cy is machine 2 with seats 2 and 3, and it vanishes after step 300. The host and Bo must both
// hand those seats over at one and the same step, or their matches would part from there on.
TEST(OnlineSession, AJoinerGoneOrSilentLosesItsSeatsToComputersAtOneStep)
{
    for (bool silent : {false, true})
    {
        SCOPED_TRACE(silent ? "silent" : "gone");
        Party party;
        // Quiet half a second counts as gone: a machine that stopped is dropped for its
        // inputs before its link's three seconds run out.
        SessionSettings hostSettings = settingsOf("Ann", {0});
        hostSettings.quietMs = 500;
        party.hostWith(hostSettings);
        party.join(settingsOf("Bo", {1}));
        party.join(settingsOf("Cy", {2, 3}));
        party.start();
        // Everyone reaches step 300 first, so the takeover has to fall on step 300 or later.
        ASSERT_TRUE(party.playTo(300));
        // Gone: its process ends (its links close at once). Silent: it stops answering and
        // the host's three seconds run out.
        std::unique_ptr<OnlineSession> quiet = std::move(party.joiners[1]);
        // Destroying the session is the machine that is gone. In the silent case it stays alive in
        // this variable but is in no list, so nobody polls it and it answers nothing.
        if (!silent)
            quiet.reset();
        // These references stay good through the erasing below, because the list holds pointers
        // and the matches themselves do not move.
        FakeMatch& hostMatch = *party.matches[0];
        FakeMatch& bo = *party.matches[1];
        // Cy's match is at index 2 and its session at index 1, since the host has a match but no
        // place among the joiners. Both must go, or playTo would step a session with another's
        // match.
        party.matches.erase(party.matches.begin() + 2);
        party.joiners.erase(party.joiners.begin() + 1);
        ASSERT_TRUE(party.playTo(900, 15));
        EXPECT_EQ(bo.record(), hostMatch.record());
        ASSERT_EQ(hostMatch.takeovers().size(), 1u);
        // Bits 2 and 3, the two seats Cy held. There must be a single takeover for both, not one
        // for each seat.
        EXPECT_EQ(hostMatch.takeovers()[0].seats, 0b1100);
        EXPECT_EQ(bo.takeovers(), hostMatch.takeovers());
        EXPECT_GE(hostMatch.takeovers()[0].step, 300u);
    }
}

TEST(OnlineSession, AJoinerSilentOrHeldUpIsDroppedAtOneStepAndEveryMachineIsTold)
{
    // Linked but silent: Cy keeps its link (it answers ENet) but its match never steps, so
    // no inputs come. Held up: Cy is not run at all for a while (as a stopped process) and
    // then woken; it must hear it was dropped, not that the host left.
    for (bool heldUp : {false, true})
    {
        SCOPED_TRACE(heldUp ? "held up and woken" : "linked but silent");
        SessionSettings hostSettings = settingsOf("Ann", {0});
        hostSettings.quietMs = 400;
        SessionSettings cySettings = settingsOf("Cy", {2, 3});
        cySettings.quietMs = 400;
        Party party;
        party.hostWith(hostSettings);
        party.join(settingsOf("Bo", {1}));
        // Cy is kept out of the party, so party.all() lists just the machines that go on playing
        // and Cy can be polled or left alone as the case needs.
        std::unique_ptr<OnlineSession> cy = std::make_unique<OnlineSession>();
        std::string fault;
        ASSERT_TRUE(cy->join(loopback, party.host.getNet().port(), cySettings, fault));
        std::vector<OnlineSession*> everyone = party.all();
        everyone.push_back(cy.get());
        ASSERT_TRUE(pollUntil(everyone, [&] { return cy->getPhase() == Phase::Lobby; }));
        // This polls the host and Bo only. The start meant for Cy is taken in by the wait that
        // follows, which polls everyone.
        party.start();
        ASSERT_TRUE(pollUntil(everyone, [&] { return cy->getPhase() == Phase::Playing; }));
        const Clock::time_point silentFrom = Clock::now();
        const std::vector<OnlineSession*> playing = party.all();
        // Like playTo, but it wants both machines at step 600 and does not accept a match that
        // ended, so a host that stopped the match instead of dropping Cy would run into the time
        // limit.
        auto othersPlay = [&] {
            for (std::size_t machine = 0; machine < playing.size(); ++machine)
            {
                Lockstep& lockstep = *playing[machine]->getLockstep();
                while (lockstep.getNextStep() < 600 &&
                       lockstep.step(scriptedSeats(lockstep.getNextStep()), party.matches[machine]->function()))
                {
                }
            }
            return party.host.getLockstep()->getNextStep() >= 600 && playing[1]->getLockstep()->getNextStep() >= 600;
        };
        if (heldUp)
        {
            // Cy is not polled until the others have played on without it.
            ASSERT_TRUE(pollUntil(playing, othersPlay));
            // Cy is polled alone here, so it can learn only what the host had already sent while
            // Cy was held up. The news of the drop must therefore have been on its way before.
            ASSERT_TRUE(pollUntil({cy.get()}, [&] { return cy->getLockstep()->getState() == Lockstep::State::Ended; }));
        }
        else
            ASSERT_TRUE(pollUntil(everyone, [&] {
                // The others are asked first, so they are stepped in each round, whether or not Cy
                // has ended.
                return othersPlay() && cy->getLockstep()->getState() == Lockstep::State::Ended;
            }));
        const double tookSeconds = std::chrono::duration<double>(Clock::now() - silentFrom).count();
        // Less than the three seconds a dead link takes, so it was the missing inputs that got Cy
        // dropped and not its link running out.
        EXPECT_LT(tookSeconds, 3.0);
        FakeMatch& hostMatch = *party.matches[0];
        FakeMatch& bo = *party.matches[1];
        ASSERT_EQ(hostMatch.takeovers().size(), 1u);
        EXPECT_EQ(hostMatch.takeovers()[0].seats, 0b1100);
        EXPECT_EQ(bo.takeovers(), hostMatch.takeovers());
        EXPECT_EQ(bo.record(), hostMatch.record());
        // Every machine can say who: the seats' names, as the header has them.
        for (OnlineSession* session : everyone)
        {
            const std::string notice = TakeoverNotice::text(session->getHeader(), 0b1100);
            // The names come from each machine's own header, so Cy can name its seats as well as
            // the others can. Seats 2 and 3 are called Cy3 and Cy4 by settingsOf.
            EXPECT_NE(notice.find("Cy3, Cy4"), std::string::npos) << notice;
        }
        // Cy itself learns it was dropped, not that the host left.
        EXPECT_EQ(cy->getLockstep()->getEndReason(), Lockstep::droppedReason);
        ASSERT_FALSE(party.host.getNotes().empty());
        EXPECT_EQ(party.host.getNotes().back(), "Cy left: its inputs stopped coming");
    }
}

namespace
{

// A joiner written out by hand, so a test can make it send what no session would: it says
// hello, takes its start, plays its seat through its own lockstep, and can send any burst
// of messages between its inputs.
struct ScriptedJoiner
{
    NetHost net;
    std::uint32_t link = 0;
    DropCounts drops;
    std::unique_ptr<Lockstep> lockstep;
    std::unique_ptr<FakeMatch> match;
    std::uint32_t until = 400; // the step it plays to

    void send(const std::vector<NetMessage>& messages)
    {
        std::vector<unsigned char> packet;
        // Several messages share one packet, each in its own frame. The inputs and the bursts of
        // pings both go out this way.
        for (const NetMessage& message : messages)
            PacketFrames::append(packet, MessageCodec::encode(message));
        net.send(link, packet);
    }

    void poll()
    {
        std::vector<NetHost::Event> events;
        net.service(events, 0);
        for (const NetHost::Event& event : events)
        {
            if (event.type == NetHost::Event::Type::Connected)
            {
                link = event.link;
                NetMessage hello;
                hello.kind = NetMessage::Kind::Hello;
                hello.version = version;
                hello.text = "Dee";
                hello.seats = settingsOf("Dee", {1}).seats;
                // The hello is sent as soon as the link is up, for a machine that never says it
                // has its link closed by the host.
                send({hello});
            }
            if (event.type != NetHost::Event::Type::Received)
                continue;
            std::vector<PacketFrames::Frame> frames;
            ASSERT_TRUE(PacketFrames::split(event.bytes.data(), event.bytes.size(), frames));
            for (const PacketFrames::Frame& frame : frames)
            {
                NetMessage message;
                DropCounts::Reason why;
                ASSERT_TRUE(MessageCodec::decode(frame.data, frame.size, message, why));
                if (message.kind == NetMessage::Kind::Start)
                {
                    LockstepSetup setup;
                    setup.machine = message.machine;
                    // The mask holds the host's bit and this machine's own, so machine 1 gives
                    // 0b11. It fits a match of two; with a third machine the mask would lack its
                    // bit.
                    setup.machines = static_cast<std::uint8_t>(1u | (1u << message.machine));
                    setup.owners = message.owners;
                    setup.delay = message.delay;
                    setup.sendEvery = message.sendEvery;
                    lockstep = std::make_unique<Lockstep>(setup, drops);
                    match = std::make_unique<FakeMatch>(message.header);
                }
                else if (lockstep && message.kind != NetMessage::Kind::Ping)
                    lockstep->receive(0, message);
            }
        }
        if (!lockstep)
            return;
        while (lockstep->getNextStep() < until &&
               lockstep->step(scriptedSeats(lockstep->getNextStep()), match->function()))
        {
        }
        std::vector<NetMessage> out;
        // To whom each message goes is not looked at, because the host is the one machine this
        // joiner is linked to.
        for (const Outgoing& message : lockstep->takeOutgoing())
            out.push_back(message.message);
        if (!out.empty())
            send(out);
        net.flush();
    }
};

} // namespace

// Pings and inputs share one link and the host limits what it takes from it in a second. The
// excess must come off the pings alone: an input lost that way would stall the match or cost the
// machine its seat.
TEST(OnlineSession, APingBurstNeverDropsThatMachinesInputs)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    ScriptedJoiner dee;
    std::string fault;
    ASSERT_TRUE(dee.net.connect(loopback, party.host.getNet().port(), fault)) << fault;
    ASSERT_TRUE(pollUntil({&party.host}, [&] {
        dee.poll();
        return party.host.getMachines() == 0b11;
    }));
    ASSERT_TRUE(party.host.start(headerOf()));
    // The scripted joiner is not among the party's joiners and makes its own match, so the party's
    // start() and playTo() cannot be used and the host is stepped by hand below.
    party.matches.push_back(std::make_unique<FakeMatch>(party.host.getHeader()));
    // 5,000 pings inside one second, in packets of 100 between the inputs, while both play.
    NetMessage ping;
    ping.kind = NetMessage::Kind::Ping;
    const std::vector<NetMessage> hundred(100, ping);
    std::uint32_t burst = 0;
    const Clock::time_point began = Clock::now();
    ASSERT_TRUE(pollUntil({&party.host}, [&] {
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        // Paces the packets at 80 a second with the first one due at once, so the fiftieth is due
        // after 49/80, about 0.61 seconds. Spreading them puts pings between the inputs instead of
        // ahead of them all. None is sent before the joiner has its lockstep.
        while (dee.lockstep && burst < 50 && burst < static_cast<std::uint32_t>(seconds * 80) + 1)
        {
            dee.send(hundred);
            ++burst;
        }
        dee.poll();
        Lockstep& lockstep = *party.host.getLockstep();
        while (lockstep.getNextStep() < 400 &&
               lockstep.step(scriptedSeats(lockstep.getNextStep()), party.matches[0]->function()))
        {
        }
        // All fifty packets must be out as well as both matches at step 400, or a quick match
        // could end the wait before the flood was complete.
        return burst == 50 && lockstep.getNextStep() >= 400 && dee.lockstep && dee.lockstep->getNextStep() >= 400;
    }));
    // Shows that the limit was really reached. The checks after it then mean something: no inputs
    // fell outside their window, no seat was taken over and both machines played the same match.
    EXPECT_GT(party.host.getDrops().of(DropCounts::Reason::Flood), 0u);
    EXPECT_EQ(party.host.getDrops().of(DropCounts::Reason::StepWindow), 0u);
    EXPECT_TRUE(party.matches[0]->takeovers().empty());
    EXPECT_EQ(dee.match->record(), party.matches[0]->record());
}

TEST(OnlineSession, AHalfOpenFloodKeepsNoJoinerOut)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    HalfOpenFlood flood({party.host.getNet().port(), 3000, 2, 6000});
    flood.start();
    // The flood has filled the door before the first joiner comes.
    ASSERT_TRUE(pollUntil({&party.host}, [&] { return flood.sent() >= 900; }, 5));
    // Joins by hand instead of through the party, because the time has to be taken from the join
    // itself. The wait is bounded at four seconds, longer than the limits the results are held to,
    // so a slow joiner is measured and not just cut off.
    auto secondsToLobby = [&](const std::string& name, std::size_t seat) {
        party.joiners.push_back(std::make_unique<OnlineSession>());
        OnlineSession& joiner = *party.joiners.back();
        std::string fault;
        EXPECT_TRUE(joiner.join(loopback, party.host.getNet().port(), settingsOf(name, {seat}), fault)) << fault;
        const Clock::time_point began = Clock::now();
        EXPECT_TRUE(pollUntil(party.all(), [&] { return joiner.getPhase() != Phase::Connecting; }, 4));
        EXPECT_EQ(joiner.getPhase(), Phase::Lobby) << joiner.getReason();
        return std::chrono::duration<double>(Clock::now() - began).count();
    };
    EXPECT_LT(secondsToLobby("Bo", 1), 3.0);
    // The host must have given up some half-open handshakes to make room. At zero, the flood would
    // never have pressed it and the joiner's quick entry would prove nothing.
    EXPECT_GT(party.host.getNet().handshakesDropped(), 0u);
    flood.stop();
    EXPECT_GE(flood.sent(), 900u);
    // With the flood over, the next joiner must get in faster still, so nothing left over from it
    // may go on holding the places.
    EXPECT_LT(secondsToLobby("Cy", 2), 1.0);
}

TEST(OnlineSession, TheHostLeavingEndsTheMatchForEveryone)
{
    auto party = std::make_unique<Party>();
    party->hostWith(settingsOf("Ann", {0}));
    std::unique_ptr<OnlineSession> joiner = std::make_unique<OnlineSession>();
    std::string fault;
    ASSERT_TRUE(joiner->join(loopback, party->host.getNet().port(), settingsOf("Bo", {1}), fault));
    ASSERT_TRUE(pollUntil({&party->host, joiner.get()}, [&] { return joiner->getPhase() == Phase::Lobby; }));
    ASSERT_TRUE(party->host.start(headerOf()));
    ASSERT_TRUE(pollUntil({&party->host, joiner.get()}, [&] { return joiner->getPhase() == Phase::Playing; }));
    // The host is not polled after this, so leave() itself has to get the farewell out. The
    // joiner, polled alone, must then end with the host's leaving as its reason.
    party->host.leave();
    ASSERT_TRUE(pollUntil({joiner.get()}, [&] { return joiner->getLockstep()->getState() == Lockstep::State::Ended; }));
    EXPECT_EQ(joiner->getLockstep()->getEndReason(), "the host left");
}

// Three bad packets and a flood of pings come from a machine that never said hello. Each is
// counted under its own reason, the machine is put out, and the lobby with Bo in it must go on to
// a match as if nothing had happened.
TEST(OnlineSession, GarbageAndFloodsAreCountedAndTheLobbyGoesOn)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    OnlineSession& joiner = party.join(settingsOf("Bo", {1}));
    ASSERT_EQ(joiner.getPhase(), Phase::Lobby);
    // A raw machine that never says hello, sends bytes no message has, then floods pings.
    NetHost raw;
    std::string fault;
    ASSERT_TRUE(raw.connect(loopback, party.host.getNet().port(), fault));
    std::vector<NetHost::Event> events;
    ASSERT_TRUE(pollUntil(party.all(), [&] {
        raw.service(events, 1);
        return !events.empty() && events.front().type == NetHost::Event::Type::Connected;
    }));
    const std::uint32_t link = events.front().link;
    auto packetOf = [](const std::vector<unsigned char>& message) {
        std::vector<unsigned char> packet;
        PacketFrames::append(packet, message);
        return packet;
    };
    // No message has the kind 0xee, so this one is counted as UnknownKind.
    raw.send(link, packetOf({0xee, 1, 2, 3}));
    // A check that ends right after its kind: well framed, but its fields are missing. It is the
    // first of the two counted as Malformed.
    raw.send(link, packetOf({static_cast<unsigned char>(NetMessage::Kind::Check)}));
    // Sent without packetOf, as the framing itself is what is wrong: the length says 5 and two
    // bytes follow.
    raw.send(link, {5, 1, 2}); // a frame longer than its packet
    NetMessage ping;
    ping.kind = NetMessage::Kind::Ping;
    const std::vector<unsigned char> bytes = packetOf(MessageCodec::encode(ping));
    // Twice the most a second takes, so whichever way the seconds fall, one is flooded.
    for (std::uint32_t i = 0; i < 2 * OnlineSession::mostPerSecond + 200; ++i)
        raw.send(link, bytes);
    raw.flush();
    // Taken once and read on each round, so the counts must be the host's own and not a copy of
    // them.
    const DropCounts& drops = party.host.getDrops();
    ASSERT_TRUE(pollUntil(party.all(), [&] {
        raw.service(events, 0);
        return drops.of(DropCounts::Reason::Flood) > 0;
    }));
    EXPECT_EQ(drops.of(DropCounts::Reason::UnknownKind), 1u);
    EXPECT_EQ(drops.of(DropCounts::Reason::Malformed), 2u);
    // The raw machine never said hello: its link is closed and its place free again.
    ASSERT_TRUE(pollUntil(party.all(), [&] {
        raw.service(events, 0);
        // The newest event is the one looked at, since the connection is still at the front of the
        // list.
        return events.back().type == NetHost::Event::Type::Disconnected;
    }));
    // The lobby still works for the machine that behaves.
    party.host.setCourse(course, courseHash);
    party.start();
    EXPECT_TRUE(party.playTo(240));
}

// The first part checks the formula, the second that the host measures a round trip worth putting
// into it.
TEST(OnlineSession, TheInputDelayIsHalfTheMeasuredRoundTripAndTwoSteps)
{
    struct Case
    {
        std::uint32_t roundTripMs;
        std::uint8_t sendEvery;
        std::uint8_t steps;
    };
    // At 120 steps a second a step is about 8.3 ms. Half of 16 ms is 8 ms, which rounds up to one
    // step and with the two makes 3; half of 17 ms is 8.5 ms and already needs two, so 4. Half of
    // 150 ms is exactly nine steps, so 11, and gathering four steps to a packet adds the three a
    // first step may wait, so 14. The longest round trip shows the ceiling of 60.
    for (const Case& delay : {Case{0, 1, 2}, Case{16, 1, 3}, Case{17, 1, 4}, Case{50, 1, 5}, Case{150, 1, 11},
                              Case{150, 4, 14}, Case{100000, 1, 60}})
        EXPECT_EQ(OnlineSession::delayFor(delay.roundTripMs, delay.sendEvery), delay.steps) << delay.roundTripMs;

    // Measured in the lobby through a relay 30 ms late each way.
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    BadNetworkRelay::Settings late;
    late.target = party.host.getNet().port();
    late.delayMs = 30;
    BadNetworkRelay relay(late);
    std::string fault;
    ASSERT_TRUE(relay.start(0, fault)) << fault;
    party.join(settingsOf("Bo", {1}), relay.port());
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(1000);
    // A plain wait of one second in which the sessions go on measuring. The result is not needed,
    // as the condition is the time itself.
    pollUntil(party.all(), [&] { return Clock::now() > end; });
    // Not nothing, nor ENet's first guess of 500 ms.
    EXPECT_GE(party.host.longestRoundTripMs(), 60u);
    EXPECT_LT(party.host.longestRoundTripMs(), 400u);
}

namespace
{

// A course of a map and a picture, the picture's bytes all different so a piece out of
// place shows.
CourseFiles courseOf(std::size_t pictureBytes)
{
    CourseFiles files;
    // The map comes first, as in the offers the codec accepts.
    files.files.push_back({"courses/town.tmx", std::string(3000, 'm')});
    std::string picture(pictureBytes, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>((i * 7919u) >> 3);
    files.files.push_back({"tiles/town.png", picture});
    return files;
}

// A host that sends `sent`, or refuses with `fault` when it is empty.
SessionSettings hostSending(const CourseFiles& sent, const std::string& fault = "")
{
    SessionSettings settings = settingsOf("Ann", {0});
    // The course and the fault are copied into the function, since the session calls it after this
    // helper has returned. An empty fault means the course was gathered; otherwise the text
    // becomes part of the reason the joiner is given.
    settings.gatherCourse = [sent, fault](const std::string&, std::uint64_t, CourseFiles& files, std::string& why) {
        files = sent;
        why = fault;
        return fault.empty();
    };
    return settings;
}

// A joiner without the course that keeps what it receives in `kept` (or refuses it with
// `refusal`), and has the course from then on.
SessionSettings joinerKeeping(std::shared_ptr<CourseFiles> kept, const std::string& refusal = "")
{
    SessionSettings settings = settingsOf("Bo", {1}, version, 0);
    // Both functions share the one course, so as soon as keepCourse has filled it this one begins
    // to answer yes. That is how the joiner comes to have the course without being set up anew.
    settings.hasCourse = [kept](const std::string& name, std::uint64_t hash) {
        return !kept->files.empty() && name == course && hash == courseHash;
    };
    // An empty answer means the course was kept. With a refusal nothing is stored, so hasCourse
    // goes on saying no.
    settings.keepCourse = [kept, refusal](const std::string&, std::uint64_t, const CourseFiles& files) {
        if (refusal.empty())
            *kept = files;
        return refusal;
    };
    return settings;
}

} // namespace

// The joiner enters the lobby without the course, receives it there piece by piece and then plays.
// The match is started only after the host knows that everyone holds the course.
TEST(OnlineSession, AJoinerLackingTheCourseReceivesItInTheLobbyAndPlays)
{
    // Large enough to need many pieces, so the wait below can catch the transfer half done.
    const CourseFiles sent = courseOf(700 * 1024);
    for (const bool relayed : {false, true})
    {
        SCOPED_TRACE(relayed ? "a bad network" : "directly");
        Party party;
        party.hostWith(hostSending(sent));
        BadNetworkRelay relay(badNetworkTo(party.host.getNet().port(), 20, 39));
        std::string fault;
        if (relayed)
        {
            ASSERT_TRUE(relay.start(0, fault)) << fault;
        }
        auto kept = std::make_shared<CourseFiles>();
        OnlineSession& joiner = party.join(joinerKeeping(kept), relayed ? relay.port() : 0);
        ASSERT_EQ(joiner.getPhase(), Phase::Lobby);
        // The host waits for the joiner to hold the course; the joiner sees it coming.
        bool seenComing = false;
        ASSERT_TRUE(pollUntil(
            party.all(),
            [&] {
                // Looked at on every round and remembered once seen, because the share received
                // lies between 0 and 1 only while the transfer runs. Before and after there is
                // nothing to see, and at the end it reads -1.
                seenComing = seenComing || (joiner.courseReceived() > 0 && joiner.courseReceived() < 1);
                return party.host.everyoneHasCourse();
            },
            30));
        EXPECT_TRUE(seenComing);
        EXPECT_EQ(joiner.courseReceived(), -1.0);
        ASSERT_EQ(kept->files.size(), sent.files.size());
        for (std::size_t i = 0; i < sent.files.size(); ++i)
        {
            EXPECT_EQ(kept->files[i].path, sent.files[i].path);
            // Compared inside EXPECT_TRUE, so a difference prints the path and not hundreds of
            // kilobytes of picture.
            EXPECT_TRUE(kept->files[i].bytes == sent.files[i].bytes) << kept->files[i].path;
        }
        // What travelled is the course and little more: ENet's headers and the counts, and
        // through the bad network what it lost (5 % each way) and ENet sent again.
        const std::uint64_t tenths = relayed ? 14 : 11;
        // The course is 719800 bytes. Sent directly, 11 tenths of that and 64 KiB allow 857316
        // bytes; through the bad network 14 tenths allow 1073256. Sending the course twice would
        // pass either bound.
        EXPECT_LT(party.host.getNet().bytesSent(), sent.totalBytes() * tenths / 10 + 64 * 1024);
        party.start();
        ASSERT_TRUE(party.playTo(240, 30));
        EXPECT_EQ(party.matches[1]->record(), party.matches[0]->record());
        // The pieces come in quickly, yet neither side may count any of them as a flood or drop
        // them for another reason.
        EXPECT_EQ(joiner.getDrops().total(), 0u);
        EXPECT_EQ(party.host.getDrops().total(), 0u);
        if (relayed)
            relay.stop();
    }
}

// The course can fail at the host, which cannot gather it, at the joiner, which will not keep it,
// or before it is sent, when the joiner takes none. Each time the joiner is refused, and the
// host's note carries the same words.
TEST(OnlineSession, ACourseThatCannotTravelIsRefusedWithTheReasonOnBothMachines)
{
    struct Case
    {
        const char* what;
        std::string hostFault;
        std::string keepRefusal;
        bool takesCourses;
        const char* reason;
    };
    for (const Case& refused : {
             Case{"over the bounds", "its files are 70000000 bytes, more than 67108864", "", true,
                  "the course town.tmx cannot be sent: its files are 70000000 bytes, more than 67108864"},
             Case{"refused by the course check", "", "it has no goal", true,
                  "the course town.tmx was not kept: it has no goal"},
             Case{"a joiner taking no courses", "", "", false,
                  "the course town.tmx is missing, and this machine takes no courses from hosts"},
         })
    {
        SCOPED_TRACE(refused.what);
        Party party;
        party.hostWith(hostSending(courseOf(10000), refused.hostFault));
        SessionSettings settings = joinerKeeping(std::make_shared<CourseFiles>(), refused.keepRefusal);
        // This joiner could keep a course, since it has keepCourse, so the setting alone must be
        // enough to turn the transfer down.
        settings.takesCourses = refused.takesCourses;
        OnlineSession& joiner = party.join(settings);
        ASSERT_TRUE(pollUntil(party.all(), [&] { return joiner.getPhase() == Phase::Refused; }));
        EXPECT_EQ(joiner.getReason(), refused.reason);
        EXPECT_TRUE(pollUntil(party.all(), [&] {
            const std::vector<std::string>& notes = party.host.getNotes();
            return !notes.empty() && notes.back().find(refused.reason) != std::string::npos;
        }));
        // Only the host's own bit is left, so the refused joiner no longer holds a place.
        EXPECT_EQ(party.host.getMachines(), 1u);
    }
}

// The older machine is played by a bare link, as a session of today would send its protocol
// number. It must be answered with a message it can show its player, not merely cut off.
TEST(OnlineSession, AMachineOfAnOlderProtocolIsRefusedWithAWord)
{
    Party party;
    party.hostWith(settingsOf("Ann", {0}));
    NetHost old;
    std::string fault;
    ASSERT_TRUE(old.connect(loopback, party.host.getNet().port(), fault));
    std::vector<NetHost::Event> events;
    ASSERT_TRUE(pollUntil(party.all(), [&] {
        old.service(events, 1);
        return !events.empty() && events.front().type == NetHost::Event::Type::Connected;
    }));
    // The first protocol's hello: no number after the seats.
    NetMessage hello;
    hello.kind = NetMessage::Kind::Hello;
    hello.version = version;
    hello.text = "Old";
    std::vector<unsigned char> bytes = MessageCodec::encode(hello);
    // Takes off the protocol number, which the host then reads as 1.
    bytes.pop_back();
    std::vector<unsigned char> packet;
    PacketFrames::append(packet, bytes);
    old.send(events.front().link, packet);
    old.flush();
    NetMessage answer;
    ASSERT_TRUE(pollUntil(party.all(), [&] {
        std::vector<NetHost::Event> more;
        old.service(more, 0);
        for (const NetHost::Event& event : more)
        {
            std::vector<PacketFrames::Frame> frames;
            DropCounts::Reason why;
            // The first packet whose first message can be read ends the wait, whatever its kind.
            // The checks below then demand that it is the refusal, so another message sent ahead
            // of it would fail the test.
            if (event.type == NetHost::Event::Type::Received &&
                PacketFrames::split(event.bytes.data(), event.bytes.size(), frames) && !frames.empty() &&
                MessageCodec::decode(frames[0].data, frames[0].size, answer, why))
                return true;
        }
        return false;
    }));
    EXPECT_EQ(answer.kind, NetMessage::Kind::Refuse);
    EXPECT_EQ(answer.reason, NetMessage::Reason::Version);
    // The text names both numbers, the host's 2 and the 1 that a hello without a number stands
    // for.
    EXPECT_NE(answer.text.find("online protocol 2, this machine 1"), std::string::npos) << answer.text;
}
