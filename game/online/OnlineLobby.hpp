#pragma once

#include "game/online/NetMessage.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Birdivane
{

// The host's lobby: which machines are in and which seats each owns. Joiners are let in
// or refused with a reason (another version, a full match, a match already running);
// their claimed seats are given first come, first served, and a joiner whose claim was
// taken is told so in its lobby message.
class OnlineLobby
{
public:
    // A lobby of this game version with the host's own seats (an Off seat is not claimed).
    OnlineLobby(std::string version, const std::array<MatchRecord::Seat, MatchRecord::maxSeats>& hostSeats);

    // Lets a joiner in from its hello: its machine number, or 0 with refusal set to the
    // refusal message.
    std::uint8_t join(const NetMessage& hello, NetMessage& refusal);

    // A machine left before the start: its seats are free again.
    void leave(std::uint8_t machine);

    // The course the host chose, by catalogue name and content hash.
    void setCourse(const std::string& name, std::uint64_t hash);

    // The match's rules the host chose, by name, told to every machine in the lobby.
    void setOptions(std::vector<std::pair<std::string, std::string>> chosen) { options = std::move(chosen); }

    // The lobby as a machine sees it.
    NetMessage lobbyFor(std::uint8_t machine) const;

    // No one joins from now on.
    void close() { running = true; }

    // Every seat as assigned (unowned ones Off).
    const std::array<MatchRecord::Seat, MatchRecord::maxSeats>& getSeats() const { return seats; }

    // Which machine owns each seat, or NetMessage::noOwner.
    const std::array<std::uint8_t, MatchRecord::maxSeats>& getOwners() const { return owners; }

    // The machines in, a bit each (the host's always set).
    std::uint8_t getMachines() const { return machines; }

    // A machine's player name ("" for one not in).
    const std::string& nameOf(std::uint8_t machine) const { return names[machine % NetMessage::maxMachines]; }

    // The host moves a seat to a machine that is in, or frees it (NetMessage::noOwner).
    // A seat that was off or another machine's comes to its new machine as a person's,
    // named as that machine, and a claim of it the machine lost is answered. False, changing nothing, for a seat or machine out of range, a machine
    // not in, or once the match runs.
    bool moveSeat(std::uint8_t seat, std::uint8_t machine);

private:
    void claim(std::uint8_t machine, const std::array<MatchRecord::Seat, MatchRecord::maxSeats>& wanted);

    std::string version;
    std::string course;
    std::uint64_t courseHash = 0;
    std::vector<std::pair<std::string, std::string>> options;
    bool running = false;
    std::uint8_t machines = 1;
    std::array<std::string, NetMessage::maxMachines> names;
    std::array<std::uint8_t, NetMessage::maxMachines> lost{};
    std::array<MatchRecord::Seat, MatchRecord::maxSeats> seats{};
    std::array<std::uint8_t, MatchRecord::maxSeats> owners{NetMessage::noOwner, NetMessage::noOwner,
                                                          NetMessage::noOwner, NetMessage::noOwner};
};

} // namespace Birdivane
