#pragma once

#include "game/online/DropCounts.hpp"
#include "game/online/NetMessage.hpp"
#include "game/online/StepInput.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Birdivane
{

// Who plays in a match the lockstep runs, and how.
struct LockstepSetup
{
    std::uint8_t machine = 0; // this machine; 0 is the host
    std::uint8_t machines = 1; // every machine of the match, a bit each (spectators too)
    std::array<std::uint8_t, MatchRecord::maxSeats> owners{NetMessage::noOwner, NetMessage::noOwner,
                                                          NetMessage::noOwner, NetMessage::noOwner};
    std::uint8_t delay = 1; // steps between reading a machine's inputs and their taking effect
    std::uint8_t sendEvery = 1; // steps of inputs gathered before they are sent
};

// A message for the network: to one machine, or to every other machine but one.
struct Outgoing
{
    static constexpr std::uint8_t everyone = 0xff;
    std::uint8_t to = everyone;
    std::uint8_t except = NetMessage::noOwner;
    NetMessage message;
};

// Runs an online match's steps in lockstep. Every machine runs the whole match; a
// machine's inputs read while running step n take effect at step n + delay on every
// machine, and a step runs only when every playing machine's inputs for it are known.
// Joiners talk only to the host, which passes each machine's inputs on to the others. The
// checksums the match gives are compared with the host's; a difference stops the match on
// every machine at the step named. A machine the host declares gone loses its seats to
// the host's computer players at the first step its inputs do not cover, the same step on
// every machine. Knows nothing of the network or of the match itself: messages come in
// through receive and go out through takeOutgoing, and the match is the step function.
class Lockstep
{
public:
    enum class State
    {
        Running,
        Desynced, // the machines disagreed at getStopStep
        Ended     // the host left, or gave this machine's seats away
    };

    // How far ahead of the step to run another machine's inputs or checks may reach. A
    // machine in step is never more than twice the delay ahead; further is hostile.
    static constexpr std::uint32_t farAhead = 360;

    // Why a joiner's match ends when the host gave its seats away: the host stopped hearing
    // its inputs, or its link.
    static constexpr const char* droppedReason = "the host dropped this machine: its inputs stopped coming";

    // How many checksums are kept for comparing, this machine's and others' each.
    static constexpr std::size_t keptChecks = 64;

    // A match set up as told; bad messages are counted in drops.
    Lockstep(const LockstepSetup& setup, DropCounts& drops);

    // Asks every machine to pause (or resume) the match at the next step this machine's
    // inputs reach.
    void requestPause(bool paused) { pauseWish = paused ? Wish::Pause : Wish::Resume; }

    // Runs the next step if every input for it is known: reads this machine's seats' bits
    // from localBits (all four seats; only the ones it owns are read), runs the step
    // function and compares its checksum. False when the step must wait (or the match
    // has stopped).
    bool step(const std::array<std::uint8_t, MatchRecord::maxSeats>& localBits, const StepFunction& run);

    // A message from machine from (a joiner's link at the host; the host at a joiner).
    void receive(std::uint8_t from, const NetMessage& message);

    // At the host: the machine left or went silent; its seats go to the host's computers.
    void machineGone(std::uint8_t machine);

    // At a joiner: the host left (or its inputs stopped); the match ends for this reason.
    void hostGone(const std::string& why = "the host left");

    // Whether the next step waits for this machine's inputs alone of it: it plays, and
    // its inputs do not reach the step yet.
    bool waitsOn(std::uint8_t machine) const;

    // The match is over on this machine: every input it stamped goes with the next
    // messages, gathered or not, so the others can run their last steps too.
    void finish() { finished = true; }

    // The messages to send now: this machine's inputs since the last call (once they cover
    // sendEvery steps) and whatever else came up.
    std::vector<Outgoing> takeOutgoing();

    State getState() const { return state; }

    // The step where the machines disagreed (Desynced).
    std::uint32_t getStopStep() const { return stopStep; }

    // Why the match ended (Ended).
    const std::string& getEndReason() const { return endReason; }

    // The steps between reading this machine's inputs and their taking effect.
    std::uint8_t getDelay() const { return setup.delay; }

    // This machine's number (0: the host).
    std::uint8_t getMachine() const { return setup.machine; }

    // The next step to run.
    std::uint32_t getNextStep() const { return nextStep; }

    // A seat this machine plays: its bits at each step from the next to run through the
    // last this machine stamped, the agreed ones first changed by what this machine
    // pressed and no step has run yet. Empty for a seat of another machine.
    std::vector<std::uint8_t> ownBitsAhead(std::size_t seat) const;

    // Who owns a seat at a step: its first owner, or the host once that owner is gone.
    std::uint8_t ownerAt(std::size_t seat, std::uint32_t step) const;

    // Whether a machine plays (owns a seat; the host always does) and has not left.
    bool isPlaying(std::uint8_t machine) const;

private:
    enum class Wish
    {
        None,
        Pause,
        Resume
    };

    bool inputsKnown(std::uint32_t step) const;
    void stamp(const std::array<std::uint8_t, MatchRecord::maxSeats>& localBits, std::uint32_t at);
    void takeActions(std::uint8_t from, const NetMessage& message);
    void takeCheck(std::uint8_t from, const NetMessage& message);
    void takeSeatsToComputer(std::uint8_t from, const NetMessage& message);
    void takeDesync(std::uint8_t from, const NetMessage& message);
    void compare(std::uint32_t step, std::uint64_t mine, std::uint64_t theirs);
    void stop(std::uint32_t step);
    void send(std::uint8_t to, NetMessage message, std::uint8_t except = NetMessage::noOwner);

    static constexpr std::uint32_t never = 0xffffffff;

    LockstepSetup setup;
    DropCounts& drops;
    State state = State::Running;
    std::uint32_t stopStep = 0;
    std::string endReason;

    std::uint32_t nextStep = 0;
    std::array<std::uint8_t, MatchRecord::maxSeats> held{};
    bool paused = false;
    Wish pauseWish = Wish::None;

    // Per machine: the last step its inputs cover, and the first step it no longer plays.
    std::array<std::uint32_t, NetMessage::maxMachines> covered{};
    std::array<std::uint32_t, NetMessage::maxMachines> endsAt{};

    // Every machine's changes not yet run, by step.
    std::map<std::uint32_t, std::vector<MatchRecord::Event>> pending;

    // This machine's stamped bits and the changes not yet sent.
    std::array<std::uint8_t, MatchRecord::maxSeats> stamped{};
    std::uint32_t sentThrough = 0;
    std::vector<MatchRecord::Event> unsent;

    // Checksums: this machine's by step, and the others' that came before this machine ran
    // their step, by machine and step.
    std::map<std::uint32_t, std::uint64_t> ownSums;
    std::map<std::pair<std::uint8_t, std::uint32_t>, std::uint64_t> theirSums;

    std::vector<Outgoing> outbox;
    bool finished = false;
};

} // namespace Birdivane
