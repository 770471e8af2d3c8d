// The message codec: every kind survives the trip, and hostile bytes are dropped with the
// right reason, never read past their end.
#include "game/online/CourseFiles.hpp"
#include "game/online/MessageCodec.hpp"
#include "game/online/NetLimits.hpp"
#include "game/replay/ByteSink.hpp"
#include "game/replay/ReplayFile.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace Birdivane;

namespace
{

using Kind = NetMessage::Kind;
using Event = MatchRecord::Event;
using Reason = DropCounts::Reason;

// Seats built here must pass the decoder, so a person or an off seat is given strength 0. A person
// with strength 1 is one of the refused cases further down.
MatchRecord::Seat seatOf(MatchRecord::Seat::Kind kind, std::uint8_t strength, const std::string& name)
{
    MatchRecord::Seat seat;
    seat.kind = kind;
    seat.strength = strength;
    seat.name = name;
    return seat;
}

// The header that lobby() and start() are built on. It has exactly four seats, one of them off,
// because a start with three seats is refused and the owner lists below are matched to these seats
// by index. It carries no steps or events, since a start whose header holds events is refused too.
MatchRecord header()
{
    MatchRecord record;
    record.gameVersion = "0.9.0 (test)";
    record.course = "seaside.tmx";
    record.courseHash = 0x1234567890abcdefull;
    record.playedAt = 1700000000;
    record.seed = 42;
    record.options = {{"length", "150"}, {"collisions", "on"}};
    record.seats = {seatOf(MatchRecord::Seat::Kind::Person, 0, "Ann"), seatOf(MatchRecord::Seat::Kind::Computer, 2, ""),
                    seatOf(MatchRecord::Seat::Kind::Off, 0, ""), seatOf(MatchRecord::Seat::Kind::Person, 0, "Bo")};
    return record;
}

// A lobby the decoder accepts as it stands. The refused cases each spoil one thing in it, so a
// field that was already out of range here would hide what such a case means to show.
NetMessage lobby()
{
    NetMessage message;
    message.kind = Kind::Lobby;
    message.machine = 2;
    // Bit n stands for seat n, so 0b0100 says the claim on seat 2 was lost.
    message.lostClaims = 0b0100;
    message.course = "town.tmx";
    message.courseHash = 99;
    const MatchRecord record = header();
    std::copy(record.seats.begin(), record.seats.end(), message.seats.begin());
    // Owners follow the seats of header(): the host, machine 0, owns seats 0 and 1, the off seat 2
    // has no owner, and seat 3 belongs to machine 2. A played seat without an owner, or an owner
    // of 4, is refused.
    message.owners = {0, 0, NetMessage::noOwner, 2};
    message.options = {{"length", "90"}, {"balls", "pass"}};
    return message;
}

// A run of inputs that keeps the decoder's order: steps never go back, a pause comes before the
// seats of its step, and seats rise within a step. The first and last steps are both covered, so
// the event at 1003 is just inside; with lastStep set to 1002 the same event is refused.
NetMessage actions()
{
    NetMessage message;
    message.kind = Kind::Actions;
    message.machine = 3;
    message.firstStep = 1000;
    message.lastStep = 1003;
    message.events = {{1000, Event::Kind::Pause, 0, 0},
                      {1000, Event::Kind::Actions, 1, MatchRecord::shoot},
                      {1000, Event::Kind::Actions, 3, MatchRecord::turnLeft},
                      {1003, Event::Kind::Actions, 1, MatchRecord::shootLetGo}};
    return message;
}

// A valid start for machine 1. Its owners must agree with the header's seats: seat 2 is off and so
// has no owner, and giving it one is a refused case.
NetMessage start()
{
    NetMessage message;
    message.kind = Kind::Start;
    message.header = header();
    message.delay = 5;
    message.machine = 1;
    message.owners = {0, 1, NetMessage::noOwner, 1};
    return message;
}

// A valid offer of three files with the map first. Paths and sizes are two lists matched by index,
// so a case that empties one must empty the other.
NetMessage offer()
{
    NetMessage message;
    message.kind = Kind::CourseOffer;
    message.course = "Cliffs";
    message.courseHash = 77;
    message.filePaths = {"cliffs.tmx", "tiles/cliffs.png", "cliffs.tsx"};
    // A size of 0 is accepted, as the round trip below shows. The map's size is held to a bound of
    // its own, which is why a later case changes entry 0.
    message.fileSizes = {1200, 300000, 0};
    return message;
}

std::vector<unsigned char> encode(const NetMessage& message)
{
    return MessageCodec::encode(message);
}

// A message's bytes with one change made to them.
std::vector<unsigned char> changed(const NetMessage& message, const std::function<void(NetMessage&)>& change)
{
    // The change is made to a copy and then encoded. This relies on encode writing values as they
    // are given, out of range or not, because the refusing is the decoder's work.
    NetMessage copy = message;
    change(copy);
    return encode(copy);
}

// A start message around the given header bytes, its length said to be length (their own
// by default).
std::vector<unsigned char> startWith(const std::vector<unsigned char>& headerBytes, std::size_t length = 0)
{
    // The bytes are laid down by hand so that the header can be something no encoder would write.
    // What stands before it has valid values in the decoder's order, so the header is the part
    // that gets refused. If the layout of a start changes, this must change with it.
    ByteSink out;
    out.byte(static_cast<std::uint8_t>(Kind::Start));
    out.byte(5);
    out.byte(1);
    out.byte(1);
    for (std::uint8_t owner : start().owners)
        out.byte(owner);
    // A length of 0 means the true one, so this helper cannot state a length of zero. With three
    // header bytes and a length of 100000 the message promises far more than it holds.
    out.varint(length ? length : headerBytes.size());
    for (unsigned char byte : headerBytes)
        out.byte(byte);
    return out.getBytes();
}

// For messages encode cannot make, such as a count with nothing behind it.
std::vector<unsigned char> written(const std::function<void(ByteSink&)>& write)
{
    ByteSink out;
    write(out);
    return out.getBytes();
}

} // namespace

// Each message is encoded, decoded and encoded again, and the two byte strings must agree. That
// catches a field the decoder loses or changes, but not one the encoder leaves out, since it would
// be missing both times. The comparisons of single fields after the loop cover that for the start,
// the actions, the offer and the piece.
TEST(MessageCodec, EveryKindReadsBackAsWritten)
{
    NetMessage hello;
    hello.kind = Kind::Hello;
    hello.version = "0.9.0";
    hello.text = "Ann";
    hello.seats[1] = seatOf(MatchRecord::Seat::Kind::Computer, 1, "");
    hello.seats[0].kind = MatchRecord::Seat::Kind::Off;
    hello.seats[2].kind = MatchRecord::Seat::Kind::Off;
    NetMessage refuse;
    refuse.kind = Kind::Refuse;
    refuse.reason = NetMessage::Reason::CourseMissing;
    refuse.text = "the course town.tmx is missing";
    NetMessage check;
    check.kind = Kind::Check;
    check.step = 119;
    check.sum = 0xfeedfacecafebeefull;
    NetMessage gone;
    gone.kind = Kind::SeatsToComputer;
    gone.machine = 2;
    gone.step = 7001;
    NetMessage desync;
    desync.kind = Kind::Desync;
    desync.step = 240;
    NetMessage bye;
    bye.kind = Kind::Bye;
    NetMessage ping;
    ping.kind = Kind::Ping;
    ping.stamp = 0xdeadbeef;

    NetMessage answer;
    answer.kind = Kind::CourseAnswer;
    answer.course = "Cliffs";
    answer.courseHash = 77;
    answer.hasCourse = true;
    NetMessage piece;
    piece.kind = Kind::CoursePiece;
    piece.offset = 4096;
    // The length is given because the bytes begin with a zero. Built from the literal alone, the
    // string would stop there and be empty, and an empty piece is refused.
    piece.piece = std::string("\0\x89PNG\r\n", 7);
    NetMessage got;
    got.kind = Kind::CourseGot;
    got.offset = 8192;

    for (const NetMessage& message :
         {hello, refuse, lobby(), start(), actions(), check, gone, desync, bye, ping, answer, offer(), piece, got})
    {
        SCOPED_TRACE(static_cast<int>(message.kind));
        const std::vector<unsigned char> bytes = encode(message);
        NetMessage read;
        Reason why{};
        ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), read, why)) << static_cast<int>(why);
        EXPECT_EQ(read.kind, message.kind);
        EXPECT_EQ(encode(read), bytes);
    }
    const std::vector<unsigned char> bytes = encode(start());
    NetMessage read;
    Reason why{};
    ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), read, why));
    EXPECT_EQ(read.header, header());
    EXPECT_EQ(read.events, std::vector<Event>{});
    const std::vector<unsigned char> moves = encode(actions());
    // The same message object is decoded into again and again, so what the start left in it must
    // not show up among the values read now.
    ASSERT_TRUE(MessageCodec::decode(moves.data(), moves.size(), read, why));
    EXPECT_EQ(read.events, actions().events);
    EXPECT_EQ(read.lastStep, 1003u);
    const std::vector<unsigned char> offered = encode(offer());
    ASSERT_TRUE(MessageCodec::decode(offered.data(), offered.size(), read, why));
    EXPECT_EQ(read.filePaths, offer().filePaths);
    EXPECT_EQ(read.fileSizes, offer().fileSizes);
    const std::vector<unsigned char> pieceBytes = encode(piece);
    ASSERT_TRUE(MessageCodec::decode(pieceBytes.data(), pieceBytes.size(), read, why));
    EXPECT_EQ(read.piece, piece.piece);
}

// The protocol number is the last byte of a hello. Taking it away gives a hello that is still
// whole to the decoder, which then reads the number as 1.
TEST(MessageCodec, AHelloSaysItsProtocolAndAnOlderOneReadsAsTheFirst)
{
    NetMessage hello;
    hello.kind = Kind::Hello;
    hello.version = "0.9.0";
    std::vector<unsigned char> bytes = encode(hello);
    NetMessage read;
    Reason why{};
    ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), read, why));
    EXPECT_EQ(read.speaks, NetMessage::protocol);
    // A machine of the first protocol wrote its hello without the number.
    bytes.pop_back();
    ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), read, why));
    EXPECT_EQ(read.speaks, 1);
}

// Each case is a message and the one reason it must be dropped for. Most start from a valid
// message with a single change, so the reason belongs to that change.
TEST(MessageCodec, HostileMessagesAreDroppedWithTheirReason)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        Reason reason;
    };
    MatchRecord withEvents = header();
    withEvents.steps = 10;
    // The event lies at step 1 of 10, so the record agrees with itself. What makes it wrong is
    // that a start's header may not bring events along.
    withEvents.events = {{1, Event::Kind::Actions, 0, 1}};
    std::vector<unsigned char> badSum = encode(start());
    // The header's bytes end the message, so turning over the bits of the last byte damages the
    // header and leaves the fields before it whole.
    badSum[badSum.size() - 1] ^= 0xff;
    std::vector<unsigned char> longVarint = {static_cast<unsigned char>(Kind::Check)};
    // Each 0xff says that another byte follows. Ten groups of seven bits already cover a 64-bit
    // number, so the eleventh can belong to none.
    longVarint.insert(longVarint.end(), 11, 0xff);
    // The order of the decoder's checks shows in the expected reasons: an overlong message is
    // TooLarge whatever its bytes say. The first case has no bytes at all, and an empty vector may
    // hand over a null pointer, so the size has to be looked at before the data.
    const std::vector<Case> cases = {
        {"nothing", {}, Reason::Malformed},
        {"kind 0", {0}, Reason::UnknownKind},
        {"kind 200", {200, 1, 2}, Reason::UnknownKind},
        {"larger than any message", std::vector<unsigned char>(NetLimits::message + 1, 9), Reason::TooLarge},
        {"bye with a tail", {static_cast<unsigned char>(Kind::Bye), 0}, Reason::Malformed},
        {"a version longer than allowed",
         changed(lobby(), [](NetMessage& m) {
             // The message stays a lobby in its other fields, but only those of a hello are
             // written once the kind is changed.
             m.kind = Kind::Hello;
             m.version = std::string(40, 'v');
         }),
         Reason::Malformed},
        {"a seat of kind 3", changed(lobby(), [](NetMessage& m) { m.seats[0].kind = MatchRecord::Seat::Kind(3); }),
         Reason::OutOfRange},
        {"a person with a strength", changed(lobby(), [](NetMessage& m) { m.seats[0].strength = 1; }),
         Reason::OutOfRange},
        {"a lobby for the host", changed(lobby(), [](NetMessage& m) { m.machine = 0; }), Reason::OutOfRange},
        {"an owner past the machines", changed(lobby(), [](NetMessage& m) { m.owners[0] = 4; }), Reason::OutOfRange},
        {"a played seat nobody owns", changed(lobby(), [](NetMessage& m) { m.owners[0] = NetMessage::noOwner; }),
         Reason::OutOfRange},
        {"a course path up the tree", changed(lobby(), [](NetMessage& m) { m.course = "../../.ssh/id_rsa"; }),
         Reason::OutOfRange},
        {"a course path from the root", changed(lobby(), [](NetMessage& m) { m.course = "/etc/passwd"; }),
         Reason::OutOfRange},
        {"a hidden course file", changed(lobby(), [](NetMessage& m) { m.course = ".config"; }), Reason::OutOfRange},
        {"more options than a replay keeps",
         changed(lobby(), [](NetMessage& m) { m.options.assign(ReplayFile::Limits::options + 1, {"a", "b"}); }),
         Reason::OutOfRange},
        {"a refusal of reason 9", changed(lobby(), [](NetMessage& m) {
             // Starting from an empty message leaves the reason as the one value that is out of
             // range.
             m = NetMessage{};
             m.kind = Kind::Refuse;
             m.reason = NetMessage::Reason(9);
         }),
         Reason::OutOfRange},
        {"a course file up the tree", changed(offer(), [](NetMessage& m) { m.filePaths[1] = "../../.bashrc"; }),
         Reason::OutOfRange},
        {"a course file from the root", changed(offer(), [](NetMessage& m) { m.filePaths[1] = "/tmp/x.png"; }),
         Reason::OutOfRange},
        {"a hidden course file", changed(offer(), [](NetMessage& m) { m.filePaths[1] = "tiles/.x"; }),
         Reason::OutOfRange},
        {"a course file with a backslash", changed(offer(), [](NetMessage& m) { m.filePaths[1] = "..\\x.png"; }),
         Reason::OutOfRange},
        {"a course file named twice", changed(offer(), [](NetMessage& m) { m.filePaths[2] = m.filePaths[1]; }),
         Reason::OutOfRange},
        {"a course of no files", changed(offer(), [](NetMessage& m) {
             m.filePaths.clear();
             m.fileSizes.clear();
         }),
         Reason::OutOfRange},
        {"a course's map over its bound",
         changed(offer(), [](NetMessage& m) { m.fileSizes[0] = CourseFiles::mostMapBytes + 1; }), Reason::OutOfRange},
        {"a course's files over their bound", changed(offer(), [](NetMessage& m) {
             // Neither size passes the bound alone, but the picture and the one byte of the third
             // file together come to one more than mostFileBytes.
             m.fileSizes[1] = CourseFiles::mostFileBytes;
             m.fileSizes[2] = 1;
         }),
         Reason::OutOfRange},
        {"an empty piece of a course", changed(offer(), [](NetMessage& m) {
             m = NetMessage{};
             m.kind = Kind::CoursePiece;
         }),
         Reason::OutOfRange},
        {"a piece longer than a piece may be", changed(offer(), [](NetMessage& m) {
             m = NetMessage{};
             m.kind = Kind::CoursePiece;
             // One byte past the limit. Text that is too long counts as Malformed, while the empty
             // piece above is OutOfRange.
             m.piece = std::string(NetLimits::coursePiece + 1, 'x');
         }),
         Reason::Malformed},
        {"actions of machine 4", changed(actions(), [](NetMessage& m) { m.machine = 4; }), Reason::OutOfRange},
        {"actions spanning too many steps",
         changed(actions(), [](NetMessage& m) { m.lastStep = m.firstStep + NetLimits::actionSpan; }),
         Reason::StepWindow},
        {"actions past the last step a match has", changed(actions(), [](NetMessage& m) {
             // Only two steps are covered, so the span is short enough and the end of the match is
             // what is passed. The events go because their steps around 1000 would lie outside the
             // new window.
             m.firstStep = NetLimits::lastStep;
             m.lastStep = NetLimits::lastStep + 1;
             m.events.clear();
         }),
         Reason::StepWindow},
        {"an event after the steps covered", changed(actions(), [](NetMessage& m) { m.lastStep = 1002; }),
         Reason::StepWindow},
        {"an event of kind 3", changed(actions(), [](NetMessage& m) { m.events[0].kind = Event::Kind(3); }),
         Reason::UnknownKind},
        {"a seat changing twice in a step", changed(actions(), [](NetMessage& m) { m.events[2].seat = 1; }),
         Reason::OutOfRange},
        {"seats out of order", changed(actions(), [](NetMessage& m) { std::swap(m.events[1], m.events[2]); }),
         Reason::OutOfRange},
        {"a pause after a seat's change", changed(actions(), [](NetMessage& m) { std::swap(m.events[0], m.events[1]); }),
         Reason::OutOfRange},
        {"a pause naming a seat", changed(actions(), [](NetMessage& m) { m.events[0].seat = 2; }), Reason::OutOfRange},
        {"more events than the bytes hold", written([](ByteSink& out) {
             out.byte(static_cast<std::uint8_t>(Kind::Actions));
             out.byte(1);
             out.varint(10);
             out.varint(5);
             // The count promises a million events and the message ends there, so the answer is
             // Malformed.
             out.varint(1000000);
         }),
         Reason::Malformed},
        {"a check past the last step", changed(actions(), [](NetMessage& m) {
             m = NetMessage{};
             m.kind = Kind::Check;
             m.step = NetLimits::lastStep + 1;
         }),
         Reason::StepWindow},
        {"a number of eleven bytes", longVarint, Reason::Malformed},
        {"the host's seats given away", changed(actions(), [](NetMessage& m) {
             m = NetMessage{};
             m.kind = Kind::SeatsToComputer;
             // Machine 0 is the host, whose seats cannot be handed to computers by this message.
             m.machine = 0;
         }),
         Reason::OutOfRange},
        {"a start with no delay", changed(start(), [](NetMessage& m) { m.delay = 0; }), Reason::OutOfRange},
        {"a start gathering no steps", changed(start(), [](NetMessage& m) { m.sendEvery = 0; }), Reason::OutOfRange},
        {"a start gathering a second", changed(start(), [](NetMessage& m) { m.sendEvery = 120; }), Reason::OutOfRange},
        {"a start for the host", changed(start(), [](NetMessage& m) { m.machine = 0; }), Reason::OutOfRange},
        {"a start naming a path", changed(start(), [](NetMessage& m) { m.header.course = "maps/../../x.tmx"; }),
         Reason::OutOfRange},
        {"a start with three seats", changed(start(), [](NetMessage& m) { m.header.seats.pop_back(); }),
         Reason::OutOfRange},
        {"a start whose header was damaged", badSum, Reason::Malformed},
        {"a start owning an off seat", changed(start(), [](NetMessage& m) { m.owners[2] = 1; }), Reason::OutOfRange},
        {"a start header that is not a replay's", startWith({1, 2, 3}, 3), Reason::Malformed},
        {"a start header longer than the message", startWith({1, 2, 3}, 100000), Reason::Malformed},
        {"a start carrying events", startWith(ReplayFile::encode(withEvents)), Reason::Malformed},
    };

    for (const Case& hostile : cases)
    {
        SCOPED_TRACE(hostile.what);
        NetMessage read;
        // A refused message must leave the caller's object as it was, so a mark is put in it and
        // looked for afterwards.
        read.text = "untouched";
        // Count is not one of the expected reasons, so a decode that failed without setting a
        // reason would show.
        Reason why = Reason::Count;
        EXPECT_FALSE(MessageCodec::decode(hostile.bytes.data(), hostile.bytes.size(), read, why));
        EXPECT_EQ(why, hostile.reason);
        EXPECT_EQ(read.text, "untouched");
    }
}

TEST(MessageCodec, EveryCutOfAValidMessageIsDropped)
{
    // No hello is among these, because a hello without its last byte is still valid: it is the
    // older protocol's.
    for (const NetMessage& message : {lobby(), start(), actions()})
    {
        const std::vector<unsigned char> bytes = encode(message);
        // Runs from no bytes up to one short of the whole. Just the refusal is checked, since
        // where the cut falls may decide the reason.
        for (std::size_t size = 0; size < bytes.size(); ++size)
        {
            // Copied, so a read past the cut lands outside the copy and the sanitizers see it.
            const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + size);
            NetMessage read;
            Reason why{};
            EXPECT_FALSE(MessageCodec::decode(cut.data(), cut.size(), read, why)) << size;
        }
    }
}
