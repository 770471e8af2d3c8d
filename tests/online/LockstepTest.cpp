// The lockstep on its own, its machines wired in memory with a seeded lag per message
// (reliable and ordered, as ENet's channel is), every message through the codec.
#include "FakeMatch.hpp"

#include "game/online/Lockstep.hpp"
#include "game/online/MessageCodec.hpp"
#include "game/online/NetLimits.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <random>

using namespace Birdivane;

namespace
{

using Event = MatchRecord::Event;
using Reason = DropCounts::Reason;
using Owners = std::array<std::uint8_t, MatchRecord::maxSeats>;
constexpr std::uint8_t none = NetMessage::noOwner;

// One seat per entry of owners: Off where nobody owns it, a Person whichever machine does. Every
// machine gets the same header, so their records can be compared whole.
MatchRecord headerFor(const Owners& owners)
{
    MatchRecord header;
    header.gameVersion = "test";
    header.course = "town.tmx";
    header.seed = 7;
    for (std::uint8_t owner : owners)
    {
        MatchRecord::Seat seat;
        seat.kind = owner == none ? MatchRecord::Seat::Kind::Off : MatchRecord::Seat::Kind::Person;
        header.seats.push_back(seat);
    }
    return header;
}

// Up to four machines in one process, run in rounds: each machine runs at most one step a
// round and what it sends arrives some rounds later, in order on each wire.
class Machines
{
public:
    Machines(const Owners& owners, std::uint8_t count, std::uint8_t delay, std::uint32_t mostLag,
             std::uint8_t sendEvery = 1)
        : lag(1, mostLag)
    {
        for (std::uint8_t machine = 0; machine < count; ++machine)
        {
            LockstepSetup setup;
            setup.machine = machine;
            // One bit per machine: a count of 3 gives 0b111.
            setup.machines = static_cast<std::uint8_t>((1u << count) - 1);
            setup.owners = owners;
            setup.delay = delay;
            setup.sendEvery = sendEvery;
            // The counts come first because the lockstep is given a reference to them. Each sits
            // behind a unique_ptr, so its address holds while the vector grows.
            drops.push_back(std::make_unique<DropCounts>());
            steps.push_back(std::make_unique<Lockstep>(setup, *drops.back()));
            matches.push_back(std::make_unique<FakeMatch>(headerFor(owners)));
        }
        alive.assign(count, true);
        // One wire for each ordered pair of machines, at from * count + to: with three machines, 2
        // to 0 is wire 6. The division and the remainder in round() undo this.
        wires.resize(count * count);
        arrival.assign(count * count, 0);
    }

    // One round: every live machine runs a step (if below stopAt) and sends, then what is
    // due arrives.
    void round(std::uint32_t stopAt)
    {
        ++now;
        for (std::size_t machine = 0; machine < steps.size(); ++machine)
        {
            if (!alive[machine])
                continue;
            Lockstep& lockstep = *steps[machine];
            // A machine at stopAt takes no further step, but what it has to send is still
            // collected and incoming messages still reach it, so the slower ones can catch up.
            if (lockstep.getNextStep() < stopAt)
                lockstep.step(scriptedSeats(lockstep.getNextStep()), matches[machine]->function());
            for (const Outgoing& out : lockstep.takeOutgoing())
                post(static_cast<std::uint8_t>(machine), out);
        }
        // Delivery comes after every machine has had its turn. As a lag is at least 1, a message
        // posted this round is never due before the next one, and the order of the machines in the
        // loop gives none of them an earlier look. Testing only the front is enough because post()
        // keeps the due rounds on a wire from falling.
        for (std::size_t wire = 0; wire < wires.size(); ++wire)
            while (!wires[wire].empty() && wires[wire].front().first <= now)
            {
                const std::size_t to = wire % steps.size();
                const std::vector<unsigned char> bytes = std::move(wires[wire].front().second);
                wires[wire].pop_front();
                // The message is already off the wire, so a dead machine's post is thrown away
                // instead of piling up. What a machine sent before it died still arrives.
                if (!alive[to])
                    continue;
                NetMessage message;
                DropCounts::Reason why;
                ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), message, why));
                steps[to]->receive(static_cast<std::uint8_t>(wire / steps.size()), message);
            }
    }

    // Rounds until every live machine reached the step (or stopped), at most a bound.
    void runTo(std::uint32_t step)
    {
        // The step is also the stop, so no machine runs past it. The bound ends a stalled run
        // without failing it: a test that needs the step reached has to check that itself.
        for (int rounds = 0; rounds < 20000 && !allAt(step); ++rounds)
            round(step);
    }

    bool allAt(std::uint32_t step) const
    {
        // Dead machines and those no longer Running count as arrived; otherwise a desync would
        // spin runTo() to its bound.
        for (std::size_t machine = 0; machine < steps.size(); ++machine)
            if (alive[machine] && steps[machine]->getState() == Lockstep::State::Running &&
                steps[machine]->getNextStep() < step)
                return false;
        return true;
    }

    // Hands a message to a machine as if the host's link had carried it.
    void deliver(std::uint8_t to, std::uint8_t from, const NetMessage& message)
    {
        // Skips the wires and their lag, but not the codec: the message must be one that decodes,
        // so a refusal afterwards is the lockstep's own and not the reader's.
        const std::vector<unsigned char> bytes = MessageCodec::encode(message);
        NetMessage read;
        DropCounts::Reason why;
        ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), read, why));
        steps[to]->receive(from, read);
    }

    std::vector<std::unique_ptr<DropCounts>> drops;
    std::vector<std::unique_ptr<Lockstep>> steps;
    std::vector<std::unique_ptr<FakeMatch>> matches;
    std::vector<bool> alive;

private:
    void post(std::uint8_t from, const Outgoing& out)
    {
        const std::vector<unsigned char> bytes = MessageCodec::encode(out.message);
        for (std::uint8_t to = 0; to < steps.size(); ++to)
        {
            // A message is either for everyone, less its sender and the one excepted, or for a
            // single machine. The test below then drops whatever would pass between two joiners.
            const bool chosen = out.to == Outgoing::everyone ? to != from && to != out.except : to == out.to;
            // Joiners talk to the host alone.
            if (!chosen || (from != 0 && to != 0))
                continue;
            const std::size_t wire = from * steps.size() + to;
            // A later message never overtakes an earlier one on its wire. With one due at round
            // 16, another posted at round 11 with a lag of 2 would be due at 13 and is held back
            // to 16.
            arrival[wire] = std::max<std::uint64_t>(arrival[wire], now + lag(dice));
            wires[wire].push_back({arrival[wire], bytes});
        }
    }

    // The fixed seed gives the same draws on each run, so a failure can be run again.
    std::mt19937 dice{12345};
    std::uniform_int_distribution<std::uint32_t> lag;
    std::uint64_t now = 0;
    std::vector<std::deque<std::pair<std::uint64_t, std::vector<unsigned char>>>> wires;
    std::vector<std::uint64_t> arrival;
};

// Everything is held against machine 0's record, so the host has to be alive. A dead machine's
// record ends early and is passed over.
void expectSameRecords(const Machines& machines)
{
    for (std::size_t machine = 1; machine < machines.matches.size(); ++machine)
    {
        if (machines.alive[machine])
        {
            EXPECT_EQ(machines.matches[machine]->record(), machines.matches[0]->record()) << "machine " << machine;
        }
    }
}

} // namespace

TEST(Lockstep, MachinesRunTheSameInputsAtTheSameSteps)
{
    struct Case
    {
        const char* what;
        Owners owners;
        std::uint8_t machines;
        std::uint8_t delay;
        std::uint32_t lag;
        std::uint8_t sendEvery;
    };
    // The cases set the lag below and above the delay. With a lag of up to 12 and a delay of 3,
    // inputs can come later than the step that needs them, and the machines have to wait without
    // their records parting.
    for (const Case& match : {Case{"two machines, no lag", {0, 1, none, none}, 2, 2, 1, 1},
                              Case{"two machines, lag beyond the delay", {0, 0, 1, 1}, 2, 3, 12, 1},
                              Case{"four machines, a seat each", {0, 1, 2, 3}, 4, 4, 6, 1},
                              Case{"four machines sending every fourth step", {0, 1, 2, 3}, 4, 6, 3, 4},
                              Case{"a host that only watches", {1, 2, 2, none}, 3, 2, 4, 1}})
    {
        SCOPED_TRACE(match.what);
        Machines machines(match.owners, match.machines, match.delay, match.lag, match.sendEvery);
        machines.runTo(1200);
        for (const auto& lockstep : machines.steps)
        {
            EXPECT_EQ(lockstep->getState(), Lockstep::State::Running);
            EXPECT_EQ(lockstep->getNextStep(), 1200u);
        }
        expectSameRecords(machines);
        // The inputs reached the match: each played seat's let-goes, a delay late.
        const MatchRecord& record = machines.matches[0]->record();
        // One check every 120 running steps: 1200 / 120 = 10.
        EXPECT_EQ(record.checks.size(), 10u);
        for (std::size_t seat = 0; seat < MatchRecord::maxSeats; ++seat)
        {
            if (match.owners[seat] == none)
                continue;
            // Zero means not found yet, so only the first let-go is taken. It can't be mistaken
            // for a real step, as the delay puts every let-go after step 0.
            std::uint32_t letGo = 0;
            for (const Event& event : record.events)
                if (event.seat == seat && event.actions == MatchRecord::shootLetGo && letGo == 0)
                    letGo = event.step;
            std::uint32_t scripted = 0;
            while (scriptedBits(seat, scripted) != MatchRecord::shootLetGo)
                ++scripted;
            // Seat 0 first lets go at step 55, so with a delay of 2 the record has it at 57. The
            // network's lag must not show here: it may hold a step up, but never move an input to
            // another step.
            EXPECT_EQ(letGo, scripted + match.delay) << "seat " << seat;
        }
        for (const auto& drops : machines.drops)
            EXPECT_EQ(drops->total(), 0u);
    }
}

// What a machine draws ahead of the agreed steps for its own seats is exactly what those
// steps then run with, whatever the network's lag; another machine's seat has nothing
// ahead.
TEST(Lockstep, ThisMachinesBitsAheadAreWhatTheAgreedStepsThenRun)
{
    for (std::uint32_t lag : {1u, 12u})
    {
        SCOPED_TRACE("lag " + std::to_string(lag));
        Machines machines({0, 1, 1, none}, 2, 4, lag);
        const Lockstep& joiner = *machines.steps[1];
        EXPECT_TRUE(joiner.ownBitsAhead(0).empty()) << "the host's seat";
        EXPECT_TRUE(joiner.ownBitsAhead(3).empty()) << "a free seat";
        EXPECT_EQ(joiner.ownBitsAhead(1), std::vector<std::uint8_t>(4, 0)) << "nothing held before the delay";
        // The bits shown ahead for each step of seat 1, from every round that showed it.
        std::map<std::uint32_t, std::vector<std::uint8_t>> shown;
        // Written out instead of calling runTo(), because the bits ahead have to be looked at
        // after each round. The first of them belongs to the next step to run, the second to the
        // one after, and so on. One step is usually shown in several rounds, and each showing is
        // kept.
        for (int rounds = 0; rounds < 20000 && !machines.allAt(600); ++rounds)
        {
            machines.round(600);
            const std::vector<std::uint8_t> ahead = joiner.ownBitsAhead(1);
            for (std::size_t at = 0; at < ahead.size(); ++at)
                shown[joiner.getNextStep() + static_cast<std::uint32_t>(at)].push_back(ahead[at]);
        }
        ASSERT_TRUE(machines.allAt(600));
        // The record's events say what seat 1 held at each step.
        std::uint8_t held = 0;
        // Taken only once the match has run, since a record still growing could invalidate the
        // iterators.
        auto event = machines.matches[1]->record().events.begin();
        const auto end = machines.matches[1]->record().events.end();
        std::size_t changes = 0;
        for (std::uint32_t step = 0; step < 600; ++step)
        {
            // The record holds changes, not every step, so held carries over until seat 1's next
            // event. Events of other seats are stepped over here too, or the walk would stop at
            // them.
            for (; event != end && event->step == step; ++event)
                if (event->kind == Event::Kind::Actions && event->seat == 1)
                {
                    held = event->actions;
                    ++changes;
                }
            for (std::uint8_t bits : shown[step])
                ASSERT_EQ(bits, held) << "step " << step;
        }
        // Keeps the test from passing on a seat that never did anything. The script has four
        // phases a rhythm, and 600 steps hold more than five rhythms of 103.
        EXPECT_GT(changes, 4u);
    }
}

TEST(Lockstep, APauseFromAnyMachinePausesEveryMachineAtOneStep)
{
    Machines machines({0, 1, 2, none}, 3, 3, 5);
    machines.runTo(300);
    // One joiner pauses and another resumes, so neither request depends on who made the other.
    // Steps go on being numbered during the pause, which is why the run can still aim for step
    // 400.
    machines.steps[2]->requestPause(true);
    machines.runTo(400);
    machines.steps[1]->requestPause(false);
    machines.runTo(600);
    expectSameRecords(machines);
    std::vector<Event::Kind> kinds;
    for (const Event& event : machines.matches[0]->record().events)
        if (event.kind != Event::Kind::Actions)
            kinds.push_back(event.kind);
    // Exactly one of each: a request must not be recorded twice. That they fall at the same step
    // on each machine follows from the equal records, whose events carry their steps.
    EXPECT_EQ(kinds, (std::vector<Event::Kind>{Event::Kind::Pause, Event::Kind::Resume}));
}

TEST(Lockstep, AGoneMachinesSeatsBecomeComputersAtOneStepOnEveryMachine)
{
    Machines machines({0, 1, 2, 2}, 3, 3, 4);
    machines.runTo(500);
    // Machine 2 falls silent mid-match; the others stall on its inputs until the host
    // gives its seats away.
    machines.alive[2] = false;
    // This run is meant to stall and uses up its whole bound of rounds. Inputs already on their
    // way, and those the delay covers, allow a few steps past 500 but not 20.
    machines.runTo(520);
    EXPECT_LT(machines.steps[0]->getNextStep(), 520u);
    machines.steps[0]->machineGone(2);
    machines.runTo(1500);
    ASSERT_EQ(machines.steps[1]->getNextStep(), 1500u);
    expectSameRecords(machines);
    const auto& taken = machines.matches[0]->takeovers();
    ASSERT_EQ(taken.size(), 1u);
    // Machine 2 owned seats 2 and 3, so bits 2 and 3 are set, in a single takeover for both.
    EXPECT_EQ(taken[0].seats, 0b1100);
    EXPECT_EQ(machines.matches[1]->takeovers(), taken);
    // Ownership is asked for by step: the host has the seat from the takeover step on, and the
    // step before it still belongs to machine 2.
    EXPECT_EQ(machines.steps[1]->ownerAt(3, taken[0].step), 0);
    EXPECT_EQ(machines.steps[1]->ownerAt(3, taken[0].step - 1), 2);
    // The host's hands play the seats from then on.
    bool hostPlayedSeat3 = false;
    // Read from the joiner's record, so the host's play on seat 3 must have crossed the wire.
    // Changes at the takeover step itself don't count, as they could be no more than the old hold
    // ending.
    for (const Event& event : machines.matches[1]->record().events)
        hostPlayedSeat3 = hostPlayedSeat3 || (event.seat == 3 && event.step > taken[0].step);
    EXPECT_TRUE(hostPlayedSeat3);
}

TEST(Lockstep, DifferingChecksumsStopEveryMachineNamingTheStep)
{
    // Once the host's sums go wrong and once a joiner's. Either way all three must stop, the
    // machines that still agree with each other included.
    for (std::uint8_t astray : {0, 2})
    {
        SCOPED_TRACE(static_cast<int>(astray));
        Machines machines({0, 1, 2, none}, 3, 2, 3);
        machines.matches[astray]->goAstrayAt(300);
        machines.runTo(1000);
        for (const auto& lockstep : machines.steps)
        {
            // The sums at steps 119 and 239 come before step 300 and still agree. Step 359 gives
            // the first that differs, and the machines may run a little further while the checks
            // travel, hence the looser bound on the next step.
            EXPECT_EQ(lockstep->getState(), Lockstep::State::Desynced);
            // The third check, at the 360th step.
            EXPECT_EQ(lockstep->getStopStep(), 359u);
            EXPECT_LT(lockstep->getNextStep(), 400u);
        }
    }
}

TEST(Lockstep, HostileInputsAreDroppedAndTheMatchGoesOn)
{
    struct Case
    {
        const char* what;
        std::uint8_t to;
        std::uint8_t from;
        NetMessage message;
        Reason reason;
        std::uint32_t after = 0; // steps run before it comes
    };
    auto actionsOf = [](std::uint8_t machine, std::uint32_t first, std::uint32_t last, std::vector<Event> events) {
        NetMessage message;
        message.kind = NetMessage::Kind::Actions;
        message.machine = machine;
        message.firstStep = first;
        message.lastStep = last;
        message.events = std::move(events);
        return message;
    };
    auto stepped = [](NetMessage::Kind kind, std::uint32_t step) {
        NetMessage message;
        message.kind = kind;
        message.step = step;
        return message;
    };
    // Its steps would be in order for machine 1, so only the name is wrong: machine 1 sends it as
    // machine 2's.
    NetMessage otherMachine = actionsOf(1, 3, 4, {});
    otherMachine.machine = 2;
    NetMessage lobby = stepped(NetMessage::Kind::Lobby, 0);
    lobby.machine = 1;
    for (MatchRecord::Seat& seat : lobby.seats)
        seat.kind = MatchRecord::Seat::Kind::Off;
    // Step 2 lies within the steps already known for machine 2, so its seats can't change hands
    // there.
    NetMessage gone = stepped(NetMessage::Kind::SeatsToComputer, 2);
    gone.machine = 2;
    // With a delay of 3, steps 0 to 2 are known to hold nothing: inputs start at step 3.
    const std::vector<Case> cases = {
        {"a seat of another machine", 0, 1, actionsOf(1, 3, 5, {{4, Event::Kind::Actions, 0, MatchRecord::shoot}}),
         Reason::NotOwner},
        {"steps that leave a gap", 0, 1, actionsOf(1, 9, 10, {}), Reason::StepWindow},
        {"steps already covered", 0, 1, actionsOf(1, 0, 1, {}), Reason::StepWindow},
        {"another machine's inputs from a joiner", 0, 1, otherMachine, Reason::Unexpected},
        {"a joiner talking to a joiner", 2, 1, actionsOf(1, 3, 4, {}), Reason::Unexpected},
        {"a joiner's own inputs sent back", 1, 0, actionsOf(1, 3, 4, {}), Reason::Unexpected},
        {"a check far ahead", 0, 1, stepped(NetMessage::Kind::Check, 5000), Reason::StepWindow},
        {"a check of a step never summed", 0, 1, stepped(NetMessage::Kind::Check, 2), Reason::StepWindow, 5},
        {"seats given away by a joiner", 0, 1, gone, Reason::Unexpected},
        {"seats given away before their inputs end", 1, 0, gone, Reason::StepWindow},
        {"a lobby in the match", 1, 0, lobby, Reason::Unexpected},
    };
    for (const Case& hostile : cases)
    {
        SCOPED_TRACE(hostile.what);
        // Fresh machines for each case, so the counts start at zero and one case can't disturb the
        // next. With no steps to run first, runTo(0) returns at once and the message meets a match
        // at step 0.
        Machines machines({0, 1, 2, none}, 3, 3, 2);
        machines.runTo(hostile.after);
        machines.deliver(hostile.to, hostile.from, hostile.message);
        EXPECT_EQ(machines.drops[hostile.to]->of(hostile.reason), 1u);
        // With the line above, this says the message was counted once and under no other reason.
        EXPECT_EQ(machines.drops[hostile.to]->total(), 1u);
        machines.runTo(400);
        // A dropped message must leave no trace: had it moved the covered steps, the real inputs
        // would no longer fit and the match would stall.
        for (const auto& lockstep : machines.steps)
            EXPECT_EQ(lockstep->getNextStep(), 400u);
        expectSameRecords(machines);
    }
}

TEST(Lockstep, InputsFarAheadOfTheStepRunAreDropped)
{
    Machines machines({0, 1, none, none}, 2, 3, 1);
    NetMessage message;
    message.kind = NetMessage::Kind::Actions;
    message.machine = 1;
    message.firstStep = 3;
    message.lastStep = 200;
    // Follows straight on from the steps known at the start, so it is taken; the single drop
    // counted below is the second message's.
    machines.deliver(0, 1, message);
    // Starts right after step 200, so there is no gap or overlap to refuse it for. No round is
    // run, so the host is still at step 0 and only the distance ahead is left as a reason.
    message.firstStep = 201;
    message.lastStep = 201 + NetLimits::actionSpan - 1; // past step 0 + farAhead
    machines.deliver(0, 1, message);
    EXPECT_EQ(machines.drops[0]->total(), 1u);
    EXPECT_EQ(machines.drops[0]->of(Reason::StepWindow), 1u);
}
