/*
 * Keeps a match in step across machines: a step runs only when the inputs of all playing machines
 * for it are known. step() applies the waiting events, runs the step and stamps local input some
 * steps ahead; takeOutgoing() turns the stamps into messages, and receive() files other machines'
 * inputs among the same waiting events. All of this rests on covered, the last step known for each
 * machine, which must grow without gaps. Checksums are compared along the way, and a difference
 * stops the match. The host passes on joiners' inputs and takes over the seats of a machine that
 * leaves.
 */
#include "game/online/Lockstep.hpp"

#include "game/online/NetLimits.hpp"

#include <algorithm>

namespace Birdivane
{

namespace
{

using Event = MatchRecord::Event;
using Reason = DropCounts::Reason;

constexpr std::uint8_t host = 0;

} // namespace

Lockstep::Lockstep(const LockstepSetup& setup, DropCounts& drops) : setup(setup), drops(drops)
{
    // Nobody holds anything before the first inputs take effect, and every machine knows
    // it: the first delay steps are covered for all.
    covered.fill(setup.delay - 1u);
    endsAt.fill(never);
    // Matches covered, so the first message starts right after the free steps: with a delay of 3,
    // steps 0 to 2 need no message and the first one starts at step 3.
    sentThrough = setup.delay - 1u;
    // The parameter hides the member, hence this->. The host's bit is set whatever the caller
    // passed, since isPlaying() refuses a machine without one.
    this->setup.machines |= 1u << host;
}

// Depends on the step because a handover may lie ahead: if a machine ends at step 42, its seat is
// still its own at 41 and the host's from 42 on.
std::uint8_t Lockstep::ownerAt(std::size_t seat, std::uint32_t step) const
{
    const std::uint8_t owner = setup.owners[seat];
    if (owner == NetMessage::noOwner)
        return owner;
    return step >= endsAt[owner] ? host : owner;
}

// Replays the waiting events over the bits held now, one entry for each step from nextStep to the
// last one stamped. With a delay of 3 and nextStep at 5, that is steps 5, 6 and 7. Empty when the
// seat is not this machine's or the match is not running.
std::vector<std::uint8_t> Lockstep::ownBitsAhead(std::size_t seat) const
{
    std::vector<std::uint8_t> ahead;
    if (seat >= MatchRecord::maxSeats || state != State::Running || ownerAt(seat, nextStep) != setup.machine)
        return ahead;
    std::uint8_t bits = held[seat];
    const std::uint32_t last = covered[setup.machine];
    for (auto events = pending.lower_bound(nextStep); nextStep + ahead.size() <= last;)
    {
        const std::uint32_t at = nextStep + static_cast<std::uint32_t>(ahead.size());
        if (events != pending.end() && events->first == at)
        {
            for (const Event& event : events->second)
                if (event.kind == Event::Kind::Actions && event.seat == seat)
                    bits = event.actions;
            ++events;
        }
        ahead.push_back(bits);
    }
    return ahead;
}

// A machine with an end set stops playing at once, even while steps before that end are still to
// run, so no more inputs are taken from it. The host plays even without a seat, because seats may
// fall to it later.
bool Lockstep::isPlaying(std::uint8_t machine) const
{
    if (machine >= NetMessage::maxMachines || (setup.machines & (1u << machine)) == 0 || endsAt[machine] != never)
        return false;
    return machine == host ||
           std::find(setup.owners.begin(), setup.owners.end(), machine) != setup.owners.end();
}

// A gone machine is waited for only up to its end; from there the host's inputs stand for its
// seats. Machines without a seat, other than the host, are never waited for.
bool Lockstep::inputsKnown(std::uint32_t step) const
{
    for (std::uint8_t machine = 0; machine < NetMessage::maxMachines; ++machine)
    {
        const bool played = machine == host || std::find(setup.owners.begin(), setup.owners.end(), machine) !=
                                                   setup.owners.end();
        if (played && step < endsAt[machine] && covered[machine] < step)
            return false;
    }
    return true;
}

// Returns false with nothing changed when the step cannot run yet, so the caller may simply try
// again. Otherwise handovers come first, then this step's events, then the run. localBits do not
// touch this step: they take effect setup.delay steps later.
bool Lockstep::step(const std::array<std::uint8_t, MatchRecord::maxSeats>& localBits, const StepFunction& run)
{
    if (state != State::Running || nextStep >= NetLimits::lastStep || !inputsKnown(nextStep))
        return false;
    const std::uint32_t at = nextStep;

    StepInput input;
    input.step = at;
    for (std::size_t seat = 0; seat < MatchRecord::maxSeats; ++seat)
    {
        // Asks for the owner from the setup, not ownerAt(), which would already name the host
        // here. Steps run one by one, so the equality holds exactly once for each seat handed
        // over.
        const std::uint8_t owner = setup.owners[seat];
        if (owner != NetMessage::noOwner && endsAt[owner] == at)
        {
            // The seat's machine is gone: from here it holds nothing until the host's
            // computer takes its hands.
            held[seat] = 0;
            input.newComputers |= static_cast<std::uint8_t>(1u << seat);
        }
    }
    bool pauseAsked = false;
    bool resumeAsked = false;
    const auto events = pending.find(at);
    if (events != pending.end())
    {
        for (const Event& event : events->second)
        {
            if (event.kind == Event::Kind::Actions)
                held[event.seat] = event.actions;
            else if (event.kind == Event::Kind::Pause)
                pauseAsked = true;
            else
                resumeAsked = true;
        }
        pending.erase(events);
    }
    // Two machines may ask at once; either asking for the other state is enough.
    if (!paused && pauseAsked)
        paused = true;
    else if (paused && resumeAsked)
        paused = false;
    input.bits = held;
    input.paused = paused;

    const std::optional<std::uint64_t> sum = run(input);
    ++nextStep;
    stamp(localBits, at + setup.delay);

    if (sum)
    {
        // Kept for sums that arrive after this machine has run the step; those for steps not run
        // yet wait in theirSums.
        ownSums[at] = *sum;
        if (ownSums.size() > keptChecks)
            ownSums.erase(ownSums.begin());
        NetMessage check;
        check.kind = NetMessage::Kind::Check;
        check.step = at;
        check.sum = *sum;
        send(setup.machine == host ? Outgoing::everyone : host, check);
    }
    // Others' sums for this step and before are compared now or never.
    for (auto it = theirSums.begin(); it != theirSums.end();)
    {
        // Sums for later steps stay. When this step gave no sum here, the others' sums for it are
        // dropped without comparing.
        if (it->first.second > at)
        {
            ++it;
            continue;
        }
        if (it->first.second == at && sum)
            compare(at, *sum, it->second);
        it = theirSums.erase(it);
    }
    return true;
}

// Records local input for a step as changes only, in pending for this machine and in unsent for
// the others, so all of them apply the same events. A pause wish is used up by one stamp.
void Lockstep::stamp(const std::array<std::uint8_t, MatchRecord::maxSeats>& localBits, std::uint32_t at)
{
    if (!isPlaying(setup.machine))
        return;
    std::vector<Event> changes;
    if (pauseWish != Wish::None)
        changes.push_back({at, pauseWish == Wish::Pause ? Event::Kind::Pause : Event::Kind::Resume, 0, 0});
    pauseWish = Wish::None;
    for (std::uint8_t seat = 0; seat < MatchRecord::maxSeats; ++seat)
    {
        // Asked for the step being stamped, so the host starts to stamp a gone machine's seats
        // from the handover step on.
        if (ownerAt(seat, at) != setup.machine)
            continue;
        const std::uint8_t bits = localBits[seat] & MatchRecord::allActions;
        if (bits != stamped[seat])
            changes.push_back({at, Event::Kind::Actions, seat, bits});
        stamped[seat] = bits;
    }
    for (const Event& change : changes)
    {
        pending[at].push_back(change);
        unsent.push_back(change);
    }
    // Moves on even without a change: that nothing changed must be known too, or the others would
    // wait.
    covered[setup.machine] = at;
}

void Lockstep::receive(std::uint8_t from, const NetMessage& message)
{
    // A match stopped by a disagreement still takes messages; only an ended one ignores them.
    if (state == State::Ended)
        return;
    // Joiners hear only from the host; the host from its joiners.
    if ((setup.machine == host) == (from == host) || from >= NetMessage::maxMachines)
    {
        drops.add(Reason::Unexpected);
        return;
    }
    switch (message.kind)
    {
    case NetMessage::Kind::Actions:
        takeActions(from, message);
        break;
    case NetMessage::Kind::Check:
        takeCheck(from, message);
        break;
    case NetMessage::Kind::SeatsToComputer:
        takeSeatsToComputer(from, message);
        break;
    case NetMessage::Kind::Desync:
        takeDesync(from, message);
        break;
    default:
        drops.add(Reason::Unexpected);
        break;
    }
}

// Takes a message whole or not at all: every check comes before the first event is filed. A joiner
// gets all inputs through the host, so machine may differ from the sender there, but not at the
// host.
void Lockstep::takeActions(std::uint8_t from, const NetMessage& message)
{
    const std::uint8_t machine = message.machine;
    if (machine == setup.machine || !isPlaying(machine) || (setup.machine == host && machine != from))
    {
        drops.add(Reason::Unexpected);
        return;
    }
    // Must follow on exactly: with 41 covered, only a message starting at 42 is taken. A repeat or
    // a gap is dropped. The farAhead limit keeps pending from growing without bound.
    if (message.firstStep != covered[machine] + 1 || message.lastStep > nextStep + farAhead)
    {
        drops.add(Reason::StepWindow);
        return;
    }
    for (const Event& event : message.events)
        if (event.kind == Event::Kind::Actions && ownerAt(event.seat, event.step) != machine)
        {
            drops.add(Reason::NotOwner);
            return;
        }
    for (const Event& event : message.events)
        pending[event.step].push_back(event);
    covered[machine] = message.lastStep;
    // Not sent back to its sender, which filed these events when it stamped them.
    if (setup.machine == host)
        send(Outgoing::everyone, message, from);
}

// A sum for a step not run here yet is put aside for step() to compare; one for a step already run
// is compared at once, if this machine still has its own.
void Lockstep::takeCheck(std::uint8_t from, const NetMessage& message)
{
    if (message.step >= nextStep)
    {
        if (message.step > nextStep + farAhead)
        {
            drops.add(Reason::StepWindow);
            return;
        }
        if (theirSums.size() >= keptChecks * NetMessage::maxMachines)
        {
            drops.add(Reason::Flood);
            return;
        }
        // A second sum from the same sender for the same step is refused, and the first one stays.
        if (!theirSums.emplace(std::make_pair(from, message.step), message.sum).second)
            drops.add(Reason::Unexpected);
        return;
    }
    const auto mine = ownSums.find(message.step);
    if (mine == ownSums.end())
    {
        // Too old to compare, or a step this machine took no checksum at.
        drops.add(Reason::StepWindow);
        return;
    }
    compare(message.step, mine->second, message.sum);
}

void Lockstep::takeSeatsToComputer(std::uint8_t from, const NetMessage& message)
{
    (void)from;
    if (setup.machine == host)
    {
        drops.add(Reason::Unexpected);
        return;
    }
    // The host has given this machine's own seats away, so the match is over here.
    if (message.machine == setup.machine)
    {
        state = State::Ended;
        endReason = droppedReason;
        return;
    }
    // The host passed on every input it had from the machine before this; its seats change
    // hands at the first step those do not cover.
    if (!isPlaying(message.machine) || message.step != covered[message.machine] + 1)
    {
        drops.add(Reason::StepWindow);
        return;
    }
    endsAt[message.machine] = message.step;
}

// A match already stopped keeps the step it stopped at, and the news is not passed on again.
void Lockstep::takeDesync(std::uint8_t from, const NetMessage& message)
{
    if (message.step > nextStep + farAhead)
    {
        drops.add(Reason::StepWindow);
        return;
    }
    if (state != State::Running)
        return;
    stop(message.step);
    if (setup.machine == host)
        send(Outgoing::everyone, message, from);
}

// Only the first difference counts: stop() ends the running state, so later ones are neither
// recorded nor sent. A joiner tells the host, which tells the rest.
void Lockstep::compare(std::uint32_t step, std::uint64_t mine, std::uint64_t theirs)
{
    if (mine == theirs || state != State::Running)
        return;
    stop(step);
    NetMessage desync;
    desync.kind = NetMessage::Kind::Desync;
    desync.step = step;
    send(setup.machine == host ? Outgoing::everyone : host, desync);
}

void Lockstep::stop(std::uint32_t step)
{
    state = State::Desynced;
    stopStep = step;
}

// For the host alone. A machine without seats just loses its bit; one that played gets an end
// step, which is sent to the others. The notice joins the outbox behind the inputs already passed
// on, so joiners have covered the same steps when they read it.
void Lockstep::machineGone(std::uint8_t machine)
{
    if (setup.machine != host || machine == host || machine >= NetMessage::maxMachines ||
        (setup.machines & (1u << machine)) == 0)
        return;
    // Must be asked before the bit is cleared, as isPlaying() looks at that bit.
    const bool played = isPlaying(machine);
    setup.machines &= static_cast<std::uint8_t>(~(1u << machine));
    if (!played)
        return;
    // The first step nobody can have run: every machine waited for the gone one's inputs.
    endsAt[machine] = covered[machine] + 1;
    // The keys sort by machine, then step, so this range holds all of the gone machine's sums and
    // no others.
    theirSums.erase(theirSums.lower_bound({machine, 0}), theirSums.lower_bound({machine + 1, 0}));
    NetMessage gone;
    gone.kind = NetMessage::Kind::SeatsToComputer;
    gone.machine = machine;
    gone.step = endsAt[machine];
    send(Outgoing::everyone, gone);
}

void Lockstep::hostGone(const std::string& why)
{
    // A match already stopped by a disagreement stays stopped by it: the host leaves
    // right after telling it, and the step must still be named.
    if (setup.machine == host || state != State::Running)
        return;
    state = State::Ended;
    endReason = why;
}

// True when this machine's next step is held up by the other one: with nextStep at 10, a machine
// covered through 9 is waited on.
bool Lockstep::waitsOn(std::uint8_t machine) const
{
    return state == State::Running && machine != setup.machine && isPlaying(machine) && covered[machine] < nextStep;
}

void Lockstep::send(std::uint8_t to, NetMessage message, std::uint8_t except)
{
    outbox.push_back({to, except, std::move(message)});
}

std::vector<Outgoing> Lockstep::takeOutgoing()
{
    // What came up first: a seat given to the host's computers must be known before the
    // host's inputs for it arrive. Then this machine's inputs, split so no message spans
    // more steps than a reader takes.
    std::vector<Outgoing> out = std::move(outbox);
    // A moved-from vector may hold anything, so it is emptied before its next use.
    outbox.clear();
    const std::uint32_t through = covered[setup.machine];
    std::size_t next = 0;
    // Gathered a few steps at a time: every message costs its headers and an answer.
    const bool gathered = through - sentThrough >= setup.sendEvery || finished;
    // With 9 sent, 12 stamped and sendEvery at 3, steps 10 to 12 go out now, in one message if
    // actionSpan allows. A message may carry no events; its step range still tells the others that
    // nothing changed.
    while (gathered && sentThrough < through && isPlaying(setup.machine))
    {
        NetMessage actions;
        actions.kind = NetMessage::Kind::Actions;
        actions.machine = setup.machine;
        actions.firstStep = sentThrough + 1;
        actions.lastStep = std::min(through, sentThrough + NetLimits::actionSpan);
        // Stamps are added in rising step order, so one walk through unsent serves every message
        // of the split.
        while (next < unsent.size() && unsent[next].step <= actions.lastStep)
            actions.events.push_back(unsent[next++]);
        sentThrough = actions.lastStep;
        out.push_back({setup.machine == host ? Outgoing::everyone : host, NetMessage::noOwner, std::move(actions)});
    }
    unsent.erase(unsent.begin(), unsent.begin() + static_cast<std::ptrdiff_t>(next));
    return out;
}

} // namespace Birdivane
