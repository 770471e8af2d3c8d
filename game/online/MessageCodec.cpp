/*
 * Turns a NetMessage into bytes and back, with one writing and one reading branch per kind that
 * must name the same fields in the same order. Writing checks nothing; reading tests each value as
 * it comes and leaves by an exception at the first broken rule. Decoding fills a local message,
 * demands that all bytes are used, cleans the texts meant for showing, and only then hands the
 * result over. Start messages nest a replay header, whose seats are needed to judge the owners
 * sent before it.
 */
#include "game/online/MessageCodec.hpp"

#include "game/online/CourseFiles.hpp"
#include "game/online/CourseName.hpp"
#include "game/online/NetLimits.hpp"
#include "game/replay/ByteCursor.hpp"
#include "game/replay/ByteSink.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/words/ShownText.hpp"

#include <algorithm>

namespace Birdivane
{

namespace
{

using Reason = DropCounts::Reason;
using Event = MatchRecord::Event;

// Thrown inside the reader when a message breaks a rule; decode turns it into why.
struct Drop
{
    Reason reason;
};

// Throws rather than returning, so the nested readers need no error paths of their own. It belongs
// under decode, which catches Drop; encoding never calls it.
void require(bool holds, Reason reason)
{
    if (!holds)
        throw Drop{reason};
}

// An event's head byte, as the replay file writes it: seat, kind, the seat's bits.
std::uint8_t head(const Event& event)
{
    // Seat takes bits 0 and 1, kind bits 2 and 3, actions the upper four. Seat 2 with kind number
    // 1 and actions 5 gives 2 + 4 + 80 = 86, which readActions splits back into the same three
    // numbers.
    return static_cast<std::uint8_t>((event.seat & 3) | (static_cast<unsigned>(event.kind) << 2) |
                                     ((event.actions & MatchRecord::allActions) << 4));
}

// Events of one step come pause-or-resume first, then seats in rising order, each once;
// an order every machine writes the same and a reader can check in one pass.
bool comesAfter(const Event& event, const Event& before)
{
    // The order is strict: an event never comes after its equal, so a repeated seat within a step
    // is refused by the same test as a wrong order.
    if (event.step != before.step)
        return event.step > before.step;
    const bool isActions = event.kind == Event::Kind::Actions;
    const bool wasActions = before.kind == Event::Kind::Actions;
    if (isActions != wasActions)
        return isActions;
    // Two events of one step that are both pause or resume give false either way round, which
    // limits a step to one of them.
    return isActions && event.seat > before.seat;
}

// No seat count is written; the reader loops over its own seats, so both machines must hold the
// same number.
void writeSeats(ByteSink& out, const NetMessage& message)
{
    for (const MatchRecord::Seat& seat : message.seats)
    {
        out.byte(static_cast<std::uint8_t>(seat.kind));
        out.byte(seat.strength);
        out.text(seat.name);
    }
}

void readSeats(ByteCursor& in, NetMessage& message)
{
    for (MatchRecord::Seat& seat : message.seats)
    {
        const std::uint8_t kind = in.byte("a seat's kind");
        // Tested as a plain number before the cast, so no value past Off becomes a Kind.
        require(kind <= static_cast<std::uint8_t>(MatchRecord::Seat::Kind::Off), Reason::OutOfRange);
        seat.kind = static_cast<MatchRecord::Seat::Kind>(kind);
        seat.strength = in.byte("a seat's strength");
        // Only a computer seat has a strength, 0 to 2; for any other kind the byte must be 0. The
        // kind must be read first, since it picks the limit.
        require(seat.strength <= (seat.kind == MatchRecord::Seat::Kind::Computer ? 2 : 0), Reason::OutOfRange);
        seat.name = in.text(NetLimits::name, "a seat's name");
    }
}

// Owners are machines 0 to 3 or nobody; a seat nobody owns is off, and an owned one is not.
void readOwners(ByteCursor& in, NetMessage& message, const std::vector<MatchRecord::Seat>& seats)
{
    // Needs the seats' kinds already read, with at least as many seats as owners, since it indexes
    // them without a check. An off seat with owner 1 is refused, and so is a seat in play with
    // noOwner.
    for (std::size_t seat = 0; seat < message.owners.size(); ++seat)
    {
        const std::uint8_t owner = in.byte("a seat's owner");
        require(owner < NetMessage::maxMachines || owner == NetMessage::noOwner, Reason::OutOfRange);
        const bool off = seats[seat].kind == MatchRecord::Seat::Kind::Off;
        require(off == (owner == NetMessage::noOwner), Reason::OutOfRange);
        message.owners[seat] = owner;
    }
}

// The bound is tested on the 64-bit value, before narrowing; otherwise a huge number could wrap
// round to a step that looks valid.
std::uint32_t readStep(ByteCursor& in, const char* what)
{
    const std::uint64_t step = in.varint(what);
    require(step <= NetLimits::lastStep, Reason::StepWindow);
    return static_cast<std::uint32_t>(step);
}

// Steps are written as gaps from the event before, which keeps the numbers small. Steps 100 to 103
// with events at 101, 101 and 103 go out as 100, 3, a count of 3, and gaps 1, 0 and 2. The events
// must be in step order and none may precede firstStep, as the subtractions are unsigned.
void writeActions(ByteSink& out, const NetMessage& message)
{
    out.byte(message.machine);
    out.varint(message.firstStep);
    out.varint(message.lastStep - message.firstStep);
    out.varint(message.events.size());
    std::uint32_t step = message.firstStep;
    for (const Event& event : message.events)
    {
        out.varint(event.step - step);
        out.byte(head(event));
        step = event.step;
    }
}

void readActions(ByteCursor& in, NetMessage& message)
{
    message.machine = in.byte("the machine");
    require(message.machine < NetMessage::maxMachines, Reason::OutOfRange);
    message.firstStep = readStep(in, "the first step");
    const std::uint64_t span = in.varint("the steps");
    // The span is last minus first, so a span of 3 covers four steps; being strictly below
    // actionSpan means at most actionSpan steps in one message.
    require(span < NetLimits::actionSpan, Reason::StepWindow);
    message.lastStep = message.firstStep + static_cast<std::uint32_t>(span);
    require(message.lastStep <= NetLimits::lastStep, Reason::StepWindow);
    // An event takes at least two bytes, one for its gap and one for its head. With four seats, a
    // span of 3 allows at most 4 * 5 = 20 events, and that bound is checked before memory is
    // reserved for them.
    const std::size_t count = in.count(2, "events");
    // A seat changes at most once a step and the match pauses or resumes at most once.
    require(count <= (span + 1) * (MatchRecord::maxSeats + 1), Reason::OutOfRange);
    message.events.reserve(count);
    std::uint32_t step = message.firstStep;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint64_t gap = in.varint("an event's step");
        // The step never passes lastStep, so this subtraction cannot wrap. With lastStep 103 and
        // the last event at 101, a gap of 2 is the largest accepted.
        require(gap <= message.lastStep - step, Reason::StepWindow);
        step += static_cast<std::uint32_t>(gap);
        const std::uint8_t bits = in.byte("an event");
        const unsigned kind = (bits >> 2) & 3;
        require(kind <= static_cast<unsigned>(Event::Kind::Resume), Reason::UnknownKind);
        Event event{step, static_cast<Event::Kind>(kind), static_cast<std::uint8_t>(bits & 3),
                    static_cast<std::uint8_t>(bits >> 4)};
        // A pause or resume concerns the whole match, so its seat and action bits must be zero;
        // that leaves one way to write it.
        if (event.kind != Event::Kind::Actions)
            require(event.seat == 0 && event.actions == 0, Reason::OutOfRange);
        require(message.events.empty() || comesAfter(event, message.events.back()), Reason::OutOfRange);
        message.events.push_back(event);
    }
}

void writeStart(ByteSink& out, const NetMessage& message)
{
    out.byte(message.delay);
    out.byte(message.sendEvery);
    out.byte(message.machine);
    for (std::uint8_t owner : message.owners)
        out.byte(owner);
    // Works on a copy, as the message is const, and strips what has been played: readStart refuses
    // a header that has steps, events or checks.
    MatchRecord header = message.header;
    header.steps = 0;
    header.events.clear();
    header.checks.clear();
    const std::vector<unsigned char> bytes = ReplayFile::encode(header);
    out.varint(bytes.size());
    for (unsigned char byte : bytes)
        out.byte(byte);
}

void readStart(ByteCursor& in, NetMessage& message, const unsigned char* data)
{
    message.delay = in.byte("the delay");
    require(message.delay >= 1 && message.delay <= NetLimits::longestDelay, Reason::OutOfRange);
    message.sendEvery = in.byte("the gathering");
    require(message.sendEvery >= 1 && message.sendEvery <= NetLimits::longestGathering, Reason::OutOfRange);
    message.machine = in.byte("the machine");
    // Number 0 is the host, so a start message can only give a joiner's number.
    require(message.machine >= 1 && message.machine < NetMessage::maxMachines, Reason::OutOfRange);
    // The owners arrive before the header that holds the seats' kinds, so they are kept raw here
    // and judged at the end through a cursor of their own.
    std::array<std::uint8_t, MatchRecord::maxSeats> owners{};
    for (std::uint8_t& owner : owners)
        owner = in.byte("a seat's owner");
    const std::size_t length = in.count(1, "the header's bytes");
    // The position counts from the start of the whole message, so data + at is the header's first
    // byte. Stepping over the bytes one by one moves the cursor past the header, letting decode's
    // check for leftover bytes work.
    const std::size_t at = in.position();
    for (std::size_t i = 0; i < length; ++i)
        in.byte("");
    std::string refusal;
    // The header names a course of the catalogue, checked below, not a file.
    require(ReplayFile::decode(data + at, length, "start", message.header, refusal,
                               ReplayFile::CourseNaming::CheckedByCaller),
            Reason::Malformed);
    const MatchRecord& header = message.header;
    require(header.steps == 0 && header.events.empty() && header.checks.empty(), Reason::Malformed);
    // Must come before readOwners, which looks up a seat for each owner.
    require(header.seats.size() == MatchRecord::maxSeats, Reason::OutOfRange);
    for (const MatchRecord::Seat& seat : header.seats)
        require(seat.finalScore == 0, Reason::OutOfRange);
    require(CourseName::isCatalogueName(header.course), Reason::OutOfRange);
    ByteCursor ownerBytes(owners.data(), owners.size());
    readOwners(ownerBytes, message, header.seats);
}

void write(ByteSink& out, const NetMessage& message)
{
    out.byte(static_cast<std::uint8_t>(message.kind));
    switch (message.kind)
    {
    case NetMessage::Kind::Hello:
        out.text(message.version);
        out.text(message.text);
        writeSeats(out, message);
        // Must stay the last field of Hello: the reader takes its absence to mean 1, and can tell
        // only by having no bytes left.
        out.byte(message.speaks);
        break;
    case NetMessage::Kind::Refuse:
        out.byte(static_cast<std::uint8_t>(message.reason));
        out.text(message.text);
        break;
    case NetMessage::Kind::Lobby:
        out.byte(message.machine);
        out.byte(message.lostClaims);
        out.text(message.course);
        out.fixed(message.courseHash, 8);
        writeSeats(out, message);
        for (std::uint8_t owner : message.owners)
            out.byte(owner);
        out.varint(message.options.size());
        for (const auto& option : message.options)
        {
            out.text(option.first);
            out.text(option.second);
        }
        break;
    case NetMessage::Kind::Start:
        writeStart(out, message);
        break;
    case NetMessage::Kind::Actions:
        writeActions(out, message);
        break;
    case NetMessage::Kind::Check:
        out.varint(message.step);
        out.fixed(message.sum, 8);
        break;
    case NetMessage::Kind::SeatsToComputer:
        out.byte(message.machine);
        out.varint(message.step);
        break;
    case NetMessage::Kind::Desync:
        out.varint(message.step);
        break;
    case NetMessage::Kind::Bye:
        break;
    case NetMessage::Kind::Ping:
    case NetMessage::Kind::Pong:
        out.fixed(message.stamp, 4);
        break;
    case NetMessage::Kind::CourseAnswer:
        out.byte(message.hasCourse ? 1 : 0);
        out.text(message.course);
        out.fixed(message.courseHash, 8);
        break;
    case NetMessage::Kind::CourseOffer:
        out.text(message.course);
        out.fixed(message.courseHash, 8);
        out.varint(message.filePaths.size());
        for (std::size_t i = 0; i < message.filePaths.size(); ++i)
        {
            out.text(message.filePaths[i]);
            // A path without a size of its own gets 0, so paths and sizes stay in pairs for the
            // reader.
            out.varint(i < message.fileSizes.size() ? message.fileSizes[i] : 0);
        }
        break;
    case NetMessage::Kind::CoursePiece:
        out.varint(message.offset);
        out.text(message.piece);
        break;
    case NetMessage::Kind::CourseGot:
        out.varint(message.offset);
        break;
    }
}

void readCourseOffer(ByteCursor& in, NetMessage& message)
{
    message.course = in.text(NetLimits::course, "the course");
    require(CourseName::isCatalogueName(message.course), Reason::OutOfRange);
    message.courseHash = in.fixed(8, "the course's hash");
    // Each file needs at least two bytes, one for the path's length and one for its size.
    const std::size_t count = in.count(2, "files");
    require(count >= 1 && count <= CourseFiles::mostFiles, Reason::OutOfRange);
    for (std::size_t i = 0; i < count; ++i)
    {
        std::string path = in.text(CourseFiles::longestPath, "a file's path");
        // Nothing from the network names a file outside the folder the course is kept in.
        require(CourseFiles::isPlainPath(path), Reason::OutOfRange);
        // A path may appear once only, so no two sizes can be given for one file. The search
        // through all earlier paths stays short because the count is already bounded by mostFiles.
        require(std::find(message.filePaths.begin(), message.filePaths.end(), path) == message.filePaths.end(),
                Reason::OutOfRange);
        message.filePaths.push_back(std::move(path));
        message.fileSizes.push_back(in.varint("a file's size"));
    }
    std::string fault;
    // The sizes are judged together once all are read. The words put in fault go no further; the
    // caller learns only OutOfRange.
    require(CourseFiles::fitsBounds(message.fileSizes, fault), Reason::OutOfRange);
}

void read(ByteCursor& in, NetMessage& message, const unsigned char* data)
{
    const std::uint8_t kind = in.byte("the kind");
    // The switch below has no default, so the number is bounded before the cast. A kind added
    // after CourseGot needs this upper limit moved, or it is refused as unknown.
    require(kind >= static_cast<std::uint8_t>(NetMessage::Kind::Hello) &&
                kind <= static_cast<std::uint8_t>(NetMessage::Kind::CourseGot),
            Reason::UnknownKind);
    message.kind = static_cast<NetMessage::Kind>(kind);
    switch (message.kind)
    {
    case NetMessage::Kind::Hello:
        message.version = in.text(NetLimits::version, "the version");
        message.text = in.text(NetLimits::name, "the name");
        readSeats(in, message);
        // A machine of the first protocol says no number; it is refused with a word.
        message.speaks = in.remaining() > 0 ? in.byte("the protocol") : 1;
        break;
    case NetMessage::Kind::Refuse:
    {
        const std::uint8_t reason = in.byte("the reason");
        require(reason >= static_cast<std::uint8_t>(NetMessage::Reason::Version) &&
                    reason <= static_cast<std::uint8_t>(NetMessage::Reason::CourseRefused),
                Reason::OutOfRange);
        message.reason = static_cast<NetMessage::Reason>(reason);
        message.text = in.text(NetLimits::reason, "the reason's words");
        break;
    }
    case NetMessage::Kind::Lobby:
    {
        message.machine = in.byte("the machine");
        require(message.machine >= 1 && message.machine < NetMessage::maxMachines, Reason::OutOfRange);
        message.lostClaims = in.byte("the lost claims");
        // One bit per seat: with four seats the limit is 1 << 4 = 16, so 0 to 15 pass.
        require(message.lostClaims < (1u << MatchRecord::maxSeats), Reason::OutOfRange);
        message.course = in.text(NetLimits::course, "the course");
        // No course chosen yet is an empty name; any other must be a catalogue name.
        require(message.course.empty() || CourseName::isCatalogueName(message.course), Reason::OutOfRange);
        message.courseHash = in.fixed(8, "the course's hash");
        readSeats(in, message);
        // Copied into a vector because readOwners takes the form a record header keeps its seats
        // in; the seats must already be read.
        const std::vector<MatchRecord::Seat> seats(message.seats.begin(), message.seats.end());
        readOwners(in, message, seats);
        const std::size_t options = in.count(2, "options");
        require(options <= ReplayFile::Limits::options, Reason::OutOfRange);
        for (std::size_t i = 0; i < options; ++i)
        {
            // The name is read in a statement of its own because C++ leaves the order of a call's
            // arguments open; two reads inside one call could swap name and value.
            std::string key = in.text(ReplayFile::Limits::option, "an option's name");
            message.options.emplace_back(std::move(key), in.text(ReplayFile::Limits::option, "an option's value"));
        }
        break;
    }
    case NetMessage::Kind::Start:
        readStart(in, message, data);
        break;
    case NetMessage::Kind::Actions:
        readActions(in, message);
        break;
    case NetMessage::Kind::Check:
        message.step = readStep(in, "the step");
        message.sum = in.fixed(8, "the sum");
        break;
    case NetMessage::Kind::SeatsToComputer:
        message.machine = in.byte("the machine");
        // The host's own seats never change hands: the match ends when it leaves.
        require(message.machine >= 1 && message.machine < NetMessage::maxMachines, Reason::OutOfRange);
        message.step = readStep(in, "the step");
        break;
    case NetMessage::Kind::Desync:
        message.step = readStep(in, "the step");
        break;
    case NetMessage::Kind::Bye:
        break;
    case NetMessage::Kind::Ping:
    case NetMessage::Kind::Pong:
        message.stamp = static_cast<std::uint32_t>(in.fixed(4, "the stamp"));
        break;
    case NetMessage::Kind::CourseAnswer:
    {
        const std::uint8_t has = in.byte("whether it has the course");
        require(has <= 1, Reason::OutOfRange);
        message.hasCourse = has == 1;
        message.course = in.text(NetLimits::course, "the course");
        require(CourseName::isCatalogueName(message.course), Reason::OutOfRange);
        message.courseHash = in.fixed(8, "the course's hash");
        break;
    }
    case NetMessage::Kind::CourseOffer:
        readCourseOffer(in, message);
        break;
    case NetMessage::Kind::CoursePiece:
        message.offset = in.varint("the piece's place");
        // A piece holds at least one byte, so it must begin before mostBytes. CourseGot counts the
        // bytes held instead, so there mostBytes itself is allowed.
        require(message.offset < CourseFiles::mostBytes, Reason::OutOfRange);
        message.piece = in.text(NetLimits::coursePiece, "the piece");
        require(!message.piece.empty(), Reason::OutOfRange);
        break;
    case NetMessage::Kind::CourseGot:
        message.offset = in.varint("the bytes held");
        require(message.offset <= CourseFiles::mostBytes, Reason::OutOfRange);
        break;
    }
}

// Every text a machine may show or echo, made one bounded line: what a stranger sends is
// never drawn or passed on as it came.
void makeShowable(NetMessage& message)
{
    // Runs on the finished message whatever its kind, as fields the kind does not use are simply
    // at their defaults. The text field is the host's words in a Refuse and is otherwise held to a
    // name's length. The piece is left alone, since changing its bytes would spoil the file it
    // belongs to.
    message.version = ShownText::oneLine(message.version, NetLimits::version);
    message.text = ShownText::oneLine(message.text, message.kind == NetMessage::Kind::Refuse ? NetLimits::reason
                                                                                            : NetLimits::shownName);
    for (MatchRecord::Seat& seat : message.seats)
        seat.name = ShownText::oneLine(seat.name, NetLimits::shownName);
    message.header.gameVersion = ShownText::oneLine(message.header.gameVersion, NetLimits::version);
    for (MatchRecord::Seat& seat : message.header.seats)
        seat.name = ShownText::oneLine(seat.name, NetLimits::shownName);
    for (auto& option : message.options)
    {
        option.first = ShownText::oneLine(option.first, ReplayFile::Limits::option);
        option.second = ShownText::oneLine(option.second, ReplayFile::Limits::option);
    }
}

} // namespace

// Expects a message that already keeps the reader's rules; one that breaks them is still written,
// and is refused only when decoded.
std::vector<unsigned char> MessageCodec::encode(const NetMessage& message)
{
    ByteSink out;
    write(out, message);
    return out.getBytes();
}

bool MessageCodec::decode(const unsigned char* data, std::size_t size, NetMessage& message, DropCounts::Reason& why)
{
    if (size > NetLimits::message)
    {
        why = Reason::TooLarge;
        return false;
    }
    // A fresh message keeps the caller's own untouched on failure, and gives the readers empty
    // lists to append to. Its name hides the reading function, hence the qualified call below.
    NetMessage read;
    try
    {
        ByteCursor in(data, size);
        ::Birdivane::read(in, read, data);
        // Leftover bytes mean the sender and this reader disagree on the layout, so the message is
        // refused even though every field passed.
        require(in.remaining() == 0, Reason::Malformed);
    }
    catch (const ByteCursor::Fault&)
    {
        // The cursor's own faults carry no Reason, so they all count as Malformed; a Drop brings
        // the reason given to require.
        why = Reason::Malformed;
        return false;
    }
    catch (const Drop& drop)
    {
        why = drop.reason;
        return false;
    }
    // Comes after every check, so the limits apply to the texts as sent and not to their shortened
    // forms.
    makeShowable(read);
    message = std::move(read);
    return true;
}

} // namespace Birdivane
