#pragma once

#include "game/replay/MatchRecord.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Birdivane
{

// One message between the machines of an online match, of one kind; only the fields its
// kind names are sent. Machines are numbered 0 (the host) to 3, in the order they joined.
struct NetMessage
{
    enum class Kind : std::uint8_t
    {
        Hello = 1,           // a joiner's first word: its version, name and the seats it brings
        Refuse = 2,          // joining refused, with the reason
        Lobby = 3,           // who owns which seat, the course, and which machine the reader is
        Start = 4,           // the match's record header, the input delay and the seats' owners
        Actions = 5,         // a machine's inputs for a run of steps, as changes
        Check = 6,           // the match state's checksum at a step
        SeatsToComputer = 7, // a machine is gone: from a step on its seats are the host's computers
        Desync = 8,          // two machines' checksums differed at a step: the match stops
        Bye = 9,             // the sender leaves
        Ping = 10,           // keeps a quiet line known alive
        Pong = 11,
        CourseAnswer = 12, // a joiner has the lobby's course, or asks for it
        CourseOffer = 13,  // the files of the course the joiner asked for, by path and size
        CoursePiece = 14,  // the next bytes of those files, one after the other
        CourseGot = 15     // how many of the course's bytes the joiner holds
    };

    // The version of these rules; a machine of another is refused with a word. 1 had no
    // course transfer and did not say its number.
    static constexpr std::uint8_t protocol = 2;

    // Why joining was refused (or a joiner backs out).
    enum class Reason : std::uint8_t
    {
        Version = 1,       // the machines run different versions of the game
        CourseMissing = 2, // the joiner lacks the course, or has another with its name
        Full = 3,          // four machines are in, or every seat is taken
        Running = 4,       // the match has started
        Protocol = 5,      // the other side broke the rules of the exchange
        CourseRefused = 6  // the course could not be sent or was not kept, with why
    };

    // A seat owned by nobody in a lobby or at the start.
    static constexpr std::uint8_t noOwner = 0xff;

    // The most machines of one match: the host and three joiners.
    static constexpr std::uint8_t maxMachines = 4;

    Kind kind = Kind::Bye;

    // Hello: the protocol the joiner speaks (1 for one that does not say).
    std::uint8_t speaks = protocol;

    // Hello: the game's version and the player's name; Refuse: the reason's words.
    std::string version;
    std::string text;

    // Hello: the seats the joiner brings (an Off seat is one it does not claim). Lobby:
    // every seat as assigned. Start: unused (the header has them).
    std::array<MatchRecord::Seat, MatchRecord::maxSeats> seats{};

    // Lobby and Start: which machine owns each seat, or noOwner.
    std::array<std::uint8_t, MatchRecord::maxSeats> owners{noOwner, noOwner, noOwner, noOwner};

    // Lobby and Start: the machine reading this message. Actions, SeatsToComputer: the
    // machine whose inputs or seats these are.
    std::uint8_t machine = 0;

    // Lobby: the seats this joiner claimed that an earlier one had (bit per seat).
    std::uint8_t lostClaims = 0;

    // Lobby, CourseAnswer and CourseOffer: the course the host has chosen, by catalogue
    // name and content hash.
    std::string course;
    std::uint64_t courseHash = 0;

    // Refuse: why.
    Reason reason = Reason::Protocol;

    // Start: the record every machine keeps, without steps, events or checks; and how many
    // steps after the one being run a machine's inputs take effect.
    // And how many steps each machine gathers before it sends its inputs.
    MatchRecord header;
    std::uint8_t delay = 1;
    std::uint8_t sendEvery = 1;

    // Actions: the steps firstStep to lastStep (both included) are complete for the
    // machine; events holds its changes among them (Actions, Pause, Resume), in step order.
    std::uint32_t firstStep = 0;
    std::uint32_t lastStep = 0;
    std::vector<MatchRecord::Event> events;

    // Lobby: the match's rules as the host has them, by name (as a replay keeps them).
    std::vector<std::pair<std::string, std::string>> options;

    // CourseAnswer: whether the joiner has the course (else it asks for it).
    bool hasCourse = false;

    // CourseOffer: each file's path inside the course folder (the map's first) and size.
    std::vector<std::string> filePaths;
    std::vector<std::uint64_t> fileSizes;

    // CoursePiece: where its bytes start among the files' bytes laid end to end, and the
    // bytes; CourseGot: how many of those the joiner holds.
    std::uint64_t offset = 0;
    std::string piece;

    // Check, SeatsToComputer and Desync: the step; Check: the sum; Ping and Pong: a stamp.
    std::uint32_t step = 0;
    std::uint64_t sum = 0;
    std::uint32_t stamp = 0;
};

} // namespace Birdivane
