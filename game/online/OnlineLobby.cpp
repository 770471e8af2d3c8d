/*
 * Tracks who is in as one bit per machine, and who owns what in two tables indexed by seat that
 * change together: an unowned seat is Off. A hello passes the checks, takes a machine number and
 * then claims seats; the tables are then copied into a message for each reader. Once the lobby is
 * closed, joins and seat moves fail, while leaving still frees seats.
 */
#include "game/online/OnlineLobby.hpp"

namespace Birdivane
{

namespace
{

NetMessage refusalOf(NetMessage::Reason reason, std::string text)
{
    NetMessage refusal;
    refusal.kind = NetMessage::Kind::Refuse;
    refusal.reason = reason;
    refusal.text = std::move(text);
    return refusal;
}

} // namespace

OnlineLobby::OnlineLobby(std::string version, const std::array<MatchRecord::Seat, MatchRecord::maxSeats>& hostSeats)
    : version(std::move(version))
{
    for (MatchRecord::Seat& seat : seats)
        seat.kind = MatchRecord::Seat::Kind::Off;
    // Must follow the loop above, which would otherwise switch the host's own seats Off.
    claim(0, hostSeats);
}

void OnlineLobby::claim(std::uint8_t machine, const std::array<MatchRecord::Seat, MatchRecord::maxSeats>& wanted)
{
    lost[machine] = 0;
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
    {
        if (wanted[seat].kind == MatchRecord::Seat::Kind::Off)
            continue;
        if (owners[seat] != NetMessage::noOwner)
        {
            // Claiming seats 1 and 2 when seat 2 is owned gives seat 1 and leaves lost at binary
            // 100.
            lost[machine] |= static_cast<std::uint8_t>(1u << seat);
            continue;
        }
        owners[seat] = machine;
        seats[seat] = wanted[seat];
        // The seat is copied whole from the claim, so any score it carried is cleared.
        seats[seat].finalScore = 0;
    }
}

std::uint8_t OnlineLobby::join(const NetMessage& hello, NetMessage& refusal)
{
    if (hello.version != version)
    {
        refusal = refusalOf(NetMessage::Reason::Version,
                            "the host plays version " + version + ", this machine " + hello.version);
        return 0;
    }
    if (running)
    {
        refusal = refusalOf(NetMessage::Reason::Running, "the match has already started");
        return 0;
    }
    // Takes the lowest free number, so one given up by a leaver is used again: with machines at
    // binary 1011 the joiner becomes 2. Bit 0 is the host's, hence the start at 1.
    std::uint8_t machine = 1;
    while (machine < NetMessage::maxMachines && (machines & (1u << machine)))
        ++machine;
    // One free seat is enough, even if the joiner did not ask for it; it may come in owning
    // nothing and be given a seat later through moveSeat.
    bool seatFree = false;
    for (std::uint8_t owner : owners)
        seatFree = seatFree || owner == NetMessage::noOwner;
    if (machine == NetMessage::maxMachines || !seatFree)
    {
        refusal = refusalOf(NetMessage::Reason::Full, "the match is full");
        return 0;
    }
    machines |= static_cast<std::uint8_t>(1u << machine);
    names[machine] = hello.text;
    claim(machine, hello.seats);
    return machine;
}

void OnlineLobby::leave(std::uint8_t machine)
{
    // The host cannot leave, so 0 stays free to mean a refusal in join.
    if (machine == 0 || machine >= NetMessage::maxMachines || !(machines & (1u << machine)))
        return;
    machines &= static_cast<std::uint8_t>(~(1u << machine));
    names[machine].clear();
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        if (owners[seat] == machine)
        {
            owners[seat] = NetMessage::noOwner;
            seats[seat] = MatchRecord::Seat{};
            seats[seat].kind = MatchRecord::Seat::Kind::Off;
        }
}

void OnlineLobby::setCourse(const std::string& name, std::uint64_t hash)
{
    course = name;
    courseHash = hash;
}

NetMessage OnlineLobby::lobbyFor(std::uint8_t machine) const
{
    NetMessage lobby;
    lobby.kind = NetMessage::Kind::Lobby;
    lobby.machine = machine;
    lobby.lostClaims = lost[machine % NetMessage::maxMachines];
    lobby.course = course;
    lobby.courseHash = courseHash;
    lobby.options = options;
    lobby.seats = seats;
    lobby.owners = owners;
    return lobby;
}

bool OnlineLobby::moveSeat(std::uint8_t seat, std::uint8_t machine)
{
    if (running || seat >= seats.size())
        return false;
    // Handled before the range check below, which would reject noOwner (255) as a machine number.
    if (machine == NetMessage::noOwner)
    {
        owners[seat] = NetMessage::noOwner;
        seats[seat] = MatchRecord::Seat{};
        seats[seat].kind = MatchRecord::Seat::Kind::Off;
        return true;
    }
    if (machine >= NetMessage::maxMachines || !(machines & (1u << machine)))
        return false;
    // A seat given to another machine is played by a person there: the host's computer
    // would be run by the host, and the new machine's player could never play it.
    if (seats[seat].kind == MatchRecord::Seat::Kind::Off || owners[seat] != machine)
    {
        seats[seat] = MatchRecord::Seat{};
        seats[seat].kind = MatchRecord::Seat::Kind::Person;
        seats[seat].name = names[machine];
    }
    // Set only after the test above, which needs the previous owner; a seat staying with its owner
    // keeps its kind and name.
    owners[seat] = machine;
    // A seat the machine asked for and lost is its claim answered.
    lost[machine] = static_cast<std::uint8_t>(lost[machine] & ~(1u << seat));
    return true;
}

} // namespace Birdivane
