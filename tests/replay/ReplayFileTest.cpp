/*
 * Checks that a match record survives encoding and decoding whole, and that malformed bytes are
 * refused with a line naming the file. Good input comes from busyMatch through ReplayFile::encode.
 * Bad input is written field by field with ByteSink, in the order the reader takes the fields, and
 * framed then adds the first bytes, the format and a matching check sum, so that a bad body
 * reaches the check meant for it instead of failing at the sum. The head and seat helpers write
 * the good part that comes before a case's own fields. The later tests go through the file system,
 * with ordinary files, pipes and devices, for load, save and ContentHash.
 */
#include "../support/DescribedCase.hpp"

#include "game/replay/ByteSink.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/replay/ReplayCourse.hpp"
#include "game/replay/ReplayFile.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using Birdivane::ByteSink;
using Birdivane::MatchRecord;
using Birdivane::ReplayFile;

namespace
{

// A busy 150 s match of four seats: each changes what it holds four times a second, with
// a pause in the middle and a state check every second.
MatchRecord busyMatch()
{
    MatchRecord record;
    record.gameVersion = "0.9.0 (1a2b3c4)";
    record.course = "town.tmx";
    record.courseOrigin = MatchRecord::CourseOrigin::QuickPlay;
    record.courseHash = 0x0123456789abcdefull;
    record.playedAt = 1797400000;
    record.seed = 0xfeedfacecafebeefull;
    record.options = {{"length", "150"}, {"collisions", "on"}};
    record.seats = {{MatchRecord::Seat::Kind::Person, 0, "Player 1", 120},
                    {MatchRecord::Seat::Kind::Computer, 2, "Player 2", -15},
                    {MatchRecord::Seat::Kind::Computer, 0, "Player 3", 0},
                    {MatchRecord::Seat::Kind::Person, 0, "Player 4", 7}};
    // Steps run at 120 a second, so the pause begins 75 s in and lasts 5 s. Both numbers must stay
    // multiples of 30, or the loop below steps over the exact matches that write the Pause and
    // Resume events.
    const std::uint32_t pauseAt = 9000;
    const std::uint32_t pauseSteps = 600;
    // The paused steps are counted on top of the 150 s of play: 18000 + 600 = 18600.
    record.steps = 150 * 120 + pauseSteps;
    for (std::uint32_t step = 0; step < record.steps; step += 30)
    {
        if (step == pauseAt)
            record.events.push_back({step, MatchRecord::Event::Kind::Pause, 0, 0});
        if (step == pauseAt + pauseSteps)
            record.events.push_back({step, MatchRecord::Event::Kind::Resume, 0, 0});
        // Nobody's actions change during the pause. At step 9600 this no longer holds, so the
        // Resume is pushed first and the seats' actions follow it at the same step.
        if (step >= pauseAt && step < pauseAt + pauseSteps)
            continue;
        // The held bits move on by one each quarter second, so seat 1 has 1 at step 0 and 2 at
        // step 30. That gives 600 unpaused moments of four events, 2402 events with the pause and
        // its end.
        for (std::uint8_t seat = 0; seat < 4; ++seat)
            record.events.push_back({step, MatchRecord::Event::Kind::Actions, seat,
                                     static_cast<std::uint8_t>((step / 30 + seat) % 16)});
    }
    // Checks start at the end of the first second and include the last step itself, 155 in all.
    // They run on through the pause. The product wraps in 64 bits, which spreads the values over
    // all eight bytes.
    for (std::uint32_t step = 120; step <= record.steps; step += 120)
        record.checks.push_back({step, step * 0x9e3779b97f4a7c15ull});
    return record;
}

// A file whose body is written by the case, framed as the game frames it: the first bytes,
// the format, and a good check sum, so only the body's fault can refuse it.
std::vector<unsigned char> framed(const std::function<void(ByteSink&)>& body, unsigned format = ReplayFile::formatVersion)
{
    ByteSink out;
    for (char c : std::string("BDVRPLY\n"))
        out.byte(static_cast<std::uint8_t>(c));
    // The format comes straight after the eight first bytes, in two bytes, and the check sum
    // covers both, so a case for another format still has a good sum.
    out.fixed(format, 2);
    body(out);
    std::vector<unsigned char> bytes = out.getBytes();
    // The inner call, with no data, gives zlib's starting value. The sum is taken before its own
    // four bytes are appended.
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    // Lowest byte first: a sum of 0x11223344 is appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(crc >> (8 * i)));
    return bytes;
}

// The head of a good file up to its seats: version, course and where it was played from,
// hash, date, seed, no options.
void headWithCourse(ByteSink& out, const std::string& course, std::uint8_t origin = 0)
{
    // The order of these calls is the file's layout, with no tags between the fields: a call moved
    // or left out makes the reader take the following bytes for another field, and a case would
    // then be refused for the wrong reason.
    out.text("0.9.0");
    out.text(course);
    out.byte(origin);
    out.fixed(1, 8);
    out.signedVarint(0);
    out.fixed(7, 8);
    out.varint(0);
}

void goodHead(ByteSink& out)
{
    headWithCourse(out, "grassmap.tmx");
}

// The head of a file of format 1, whose course was a path below the course folder and
// which said nothing of where it was played from.
void formatOneHead(ByteSink& out, const std::string& course)
{
    out.text("0.9.0");
    out.text(course);
    // The hash follows the course directly here. In the current format a byte for the origin
    // stands between them.
    out.fixed(1, 8);
    out.signedVarint(0);
    out.fixed(7, 8);
    out.varint(0);
}

// Two seats, a person and a hard computer.
void twoSeats(ByteSink& out)
{
    out.varint(2);
    for (int seat = 0; seat < 2; ++seat)
    {
        // The seat's number doubles as its kind: 0 is a person, 1 a computer. The next byte is the
        // computer's level, 2 for hard.
        out.byte(static_cast<std::uint8_t>(seat));
        out.byte(seat == 0 ? 0 : 2);
        out.text("P");
        out.signedVarint(0);
    }
}

} // namespace

TEST(ReplayFile, ABusyFourSeatMatchComesBackWholeAndSmall)
{
    const MatchRecord record = busyMatch();
    const std::vector<unsigned char> bytes = ReplayFile::encode(record);
    MatchRecord read;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), "busy.replay", read, refusal)) << refusal;
    EXPECT_TRUE(read == record);
    std::printf("a busy 150 s four-seat match: %zu bytes, %zu events, %zu state checks\n", bytes.size(),
                record.events.size(), record.checks.size());
    // An event takes a step gap and one packed byte, about 4.8 kB for 2402 events, and a check
    // takes a gap and eight bytes, about 1.4 kB for 155. The bound leaves room above that, but
    // would catch a layout that grew several times over.
    EXPECT_LE(bytes.size(), 20u * 1024u);

    // Saved and loaded through a file, whole.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "birdivane-replay-test.replay";
    std::string fault;
    ASSERT_TRUE(ReplayFile::save(path.string(), record, fault)) << fault;
    MatchRecord loaded;
    ASSERT_TRUE(ReplayFile::load(path.string(), loaded, refusal)) << refusal;
    EXPECT_TRUE(loaded == record);
    // A finished save leaves no file with the added ending .partial beside the replay.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    std::filesystem::remove(path);
}

// Cut short anywhere, or with any one bit changed, a file is refused with a line naming
// it and a byte, never read as something else.
TEST(ReplayFile, EveryCutAndEveryFlippedBitIsRefused)
{
    MatchRecord small = busyMatch();
    // Cut down because the loops below decode the file once for each of its bytes and again for
    // each of its bits. Forty events are the first ten moments, steps 0 to 270, and the three
    // checks are those at 120, 240 and 360.
    small.events.resize(40);
    small.checks.resize(3);
    const std::vector<unsigned char> bytes = ReplayFile::encode(small);
    MatchRecord read;
    std::string refusal;
    // The length stops one short of the whole file, which would be accepted. Length 0 is tried
    // too.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        ASSERT_FALSE(ReplayFile::decode(bytes.data(), length, "cut.replay", read, refusal)) << length;
        ASSERT_EQ(refusal.rfind("cut.replay: byte ", 0), 0u) << refusal;
    }
    // The flips cover the check sum's own four bytes as well. A CRC-32 detects any single changed
    // bit, so no flip can pass, even one that leaves a body that would read well.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
        {
            std::vector<unsigned char> flipped = bytes;
            flipped[at] ^= static_cast<unsigned char>(1 << bit);
            ASSERT_FALSE(ReplayFile::decode(flipped.data(), flipped.size(), "flip.replay", read, refusal))
                << "byte " << at << " bit " << bit;
        }
    // The same record was passed to all the calls above and never reset, so events left behind by
    // any refused file would still be here.
    EXPECT_TRUE(read.events.empty()) << "a refused file left the record alone";
}

// Kept outside the unnamed namespace together with its PrintTo, which GoogleTest finds by looking
// in the type's own namespace.
struct HostileCase
{
    const char* what;
    std::vector<unsigned char> bytes;
    const char* fault; // a part of the refusal
};

// Named by what it is in the test's listing, not by its bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.what;
}

class HostileReplay : public ::testing::TestWithParam<HostileCase>
{
};

// Being refused is not enough: a case could fail at an earlier check than the one it is for. The
// text looked for ties the refusal to the intended fault, and the start of the line shows that it
// names the file and a byte.
TEST_P(HostileReplay, IsRefusedWithItsFault)
{
    const HostileCase& c = GetParam();
    MatchRecord read;
    std::string refusal;
    ASSERT_FALSE(ReplayFile::decode(c.bytes.data(), c.bytes.size(), "bad.replay", read, refusal));
    EXPECT_EQ(refusal.rfind("bad.replay: byte ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
}

namespace
{

// A good file up to its events: head, two seats and 1200 steps, then the case's own rest.
std::vector<unsigned char> withEvents(const std::function<void(ByteSink&)>& rest)
{
    // The case's own part has to write the event count and events, then the check count and
    // checks, unless its fault comes sooner. The 1200 steps are 10 s of play, the limit that the
    // late events below go past.
    return framed([&](ByteSink& out) {
        goodHead(out);
        twoSeats(out);
        out.varint(1200);
        rest(out);
    });
}

// Raw bytes without a frame, for content that fails before any format or check sum matters.
std::vector<unsigned char> text(const std::string& content)
{
    return std::vector<unsigned char>(content.begin(), content.end());
}

} // namespace

// Each case is well formed up to its one fault, and the last string is the part of the refusal
// that must appear. Counts and lengths far beyond the file, such as 2^40 events with nothing
// behind them, must be refused for their size and not believed.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileReplay,
    ::testing::Values(
        HostileCase{"not a replay", text("<?xml version=\"1.0\"?><map/>"), "is not a Birdivane replay"},
        HostileCase{"empty", {}, "ends before"},
        HostileCase{"another format", framed([](ByteSink& out) { goodHead(out); }, 3), "is in replay format 3"},
        HostileCase{"a course name of a gigabyte", framed([](ByteSink& out) { out.text("0.9.0"); out.varint(1u << 30); }),
                    "more than 128"},
        HostileCase{"an unknown place the course was played from",
                    framed([](ByteSink& out) { headWithCourse(out, "town.tmx", 7); }), "an unknown place 7"},
        HostileCase{"five seats", framed([](ByteSink& out) {
                        goodHead(out);
                        // All five seats are really written, so the refusal is for their number
                        // and not for bytes running out.
                        out.varint(5);
                        for (int i = 0; i < 5; ++i)
                        {
                            out.byte(0);
                            out.byte(0);
                            out.text("P");
                            out.signedVarint(0);
                        }
                    }),
                    "5 seats"},
        HostileCase{"a seat of an unknown kind", framed([](ByteSink& out) {
                        goodHead(out);
                        out.varint(1);
                        out.byte(7);
                        out.byte(0);
                        out.text("P");
                        out.signedVarint(0);
                    }),
                    "unknown kind 7"},
        HostileCase{"a match of a year", framed([](ByteSink& out) {
                        goodHead(out);
                        twoSeats(out);
                        // 3784320000 steps still fit in 32 bits, so it is the limit of an hour,
                        // 432000 steps, that must refuse them and not an overflow.
                        out.varint(120ull * 3600 * 24 * 365);
                    }),
                    "more than an hour"},
        HostileCase{"a count of a trillion events", withEvents([](ByteSink& out) { out.varint(1ull << 40); }),
                    "remaining bytes can hold"},
        HostileCase{"an event for a seat the match lacks", withEvents([](ByteSink& out) {
                        out.varint(1);
                        out.varint(10);
                        // An event's byte holds the seat in its low two bits, the kind in the next
                        // two and the held actions in the top four. Seat index 3 is valid in a
                        // byte but not in this match of two, and the refusal counts seats from
                        // one, hence "seat 4".
                        out.byte(3 | (MatchRecord::shoot << 4));
                    }),
                    "seat 4"},
        HostileCase{"an event after the last step", withEvents([](ByteSink& out) {
                        out.varint(1);
                        // The first gap counts from step 0, so this is step 1201, one past the
                        // end.
                        out.varint(1201);
                        out.byte(0);
                    }),
                    "comes after the match's 1200 steps"},
        HostileCase{"a step gap that wraps round to an earlier step", withEvents([](ByteSink& out) {
                        out.varint(2);
                        out.varint(100);
                        out.byte(0);
                        // This gap is 2^64 - 51. Added to step 100 in 64 bits it wraps to 49,
                        // which lies within the match, so a reader that tested just the sum would
                        // accept an event earlier than the one before it.
                        out.varint(~0ull - 50);
                        out.byte(0);
                    }),
                    "comes after the match's"},
        HostileCase{"an event of an unknown kind", withEvents([](ByteSink& out) {
                        out.varint(1);
                        out.varint(0);
                        // Kind 3 in the two kind bits, for seat 0.
                        out.byte(3 << 2);
                    }),
                    "unknown kind"},
        HostileCase{"a pause of a paused match", withEvents([](ByteSink& out) {
                        out.varint(2);
                        out.varint(5);
                        out.byte(1 << 2);
                        // A gap again, so the second pause is at step 10, with no resume in
                        // between.
                        out.varint(5);
                        out.byte(1 << 2);
                    }),
                    "a pause of a paused match"},
        HostileCase{"two state checks at one step", withEvents([](ByteSink& out) {
                        out.varint(0);
                        out.varint(2);
                        out.varint(120);
                        out.fixed(1, 8);
                        // A gap of 0 puts the second check at step 120 again, this time with
                        // another value.
                        out.varint(0);
                        out.fixed(2, 8);
                    }),
                    "two state checks at step 120"},
        HostileCase{"bytes after the end", withEvents([](ByteSink& out) {
                        out.varint(0);
                        out.varint(0);
                        // The stray byte is written before the frame adds its check sum, so the
                        // sum agrees and the reader itself must notice that the body should have
                        // ended.
                        out.byte(0);
                    }),
                    "goes on after its last state check"},
        HostileCase{"a number of eleven bytes", withEvents([](ByteSink& out) {
                        // Each 0xff carries seven bits and says that another byte follows. Ten of
                        // them make 70 bits, more than 64 can hold, before the eleventh ends the
                        // number. It stands where the event count belongs.
                        for (int i = 0; i < 10; ++i)
                            out.byte(0xff);
                        out.byte(1);
                    }),
                    "too large"}),
    describedCaseName<::testing::TestParamInfo<HostileCase>>);

// A replay names its course, never a path: anything that could name a folder, leave the
// course folders, name a device, a pipe or another process's file, or be cut at a NUL
// is refused by the reader, in either format, before any file is looked for.
TEST(ReplayFile, ACourseThatIsNoPlainFileNameIsRefused)
{
    // The two names with a NUL inside are given with a length, since a string made from the bare
    // literal would end at the NUL and lose the part being tested.
    const std::vector<std::string> hostile = {"",
                                              "courses",
                                              "courses/",
                                              "../../dev/zero",
                                              "../../../../../../../../../../../../dev/zero",
                                              "/proc/self/fd/0",
                                              "/tmp/pipe.tmx",
                                              std::string("town.tmx\0../../etc/passwd", 26),
                                              std::string("to\0wn.tmx", 10),
                                              "..tmx",
                                              ".hidden.tmx",
                                              "a..b.tmx",
                                              "courses\\town.tmx",
                                              "town\n.tmx",
                                              "town.txt"};
    // Format 1 allowed a path, so its reader must judge the whole of it before taking the last
    // part: "/tmp/pipe.tmx" ends in a plain file name and must still be refused.
    for (const std::string& course : hostile)
        for (const unsigned format : {1u, ReplayFile::formatVersion})
        {
            const std::vector<unsigned char> bytes = framed(
                [&](ByteSink& out) {
                    if (format == 1)
                        formatOneHead(out, course);
                    else
                        headWithCourse(out, course);
                    twoSeats(out);
                    // No steps, events or checks: the rest of the file is complete and empty,
                    // which leaves the course as the one thing to refuse.
                    out.varint(0);
                    out.varint(0);
                    out.varint(0);
                },
                format);
            MatchRecord read;
            std::string refusal;
            EXPECT_FALSE(ReplayFile::decode(bytes.data(), bytes.size(), "bad.replay", read, refusal))
                << "format " << format << ": " << course;
            EXPECT_NE(refusal.find("is no course file's name"), std::string::npos) << refusal;
            // One of the names holds a line break, which must not reach the message as it is.
            EXPECT_EQ(refusal.find('\n'), std::string::npos) << "the refusal is one line";
        }
    // What a player may name a map is taken as it is.
    for (const char* course : {"grassmap.tmx", "Island (2) - v3.TMX", "\xc3\x9c" "ber.tmx", "a b.tmx"})
        EXPECT_TRUE(Birdivane::ReplayCourse::isFileName(course)) << course;
}

// Format 1 is still read: its course was a path below the course folder, and becomes the
// file's name.
TEST(ReplayFile, AFormatOneFileIsReadWithItsCourseAsAName)
{
    for (const std::string& course : {std::string("grassmap.tmx"), std::string("courses/town.tmx")})
    {
        const std::vector<unsigned char> bytes = framed(
            [&](ByteSink& out) {
                formatOneHead(out, course);
                twoSeats(out);
                out.varint(0);
                out.varint(0);
                out.varint(0);
            },
            1);
        MatchRecord read;
        std::string refusal;
        ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), "old.replay", read, refusal)) << refusal;
        // "courses/town.tmx" comes back as "town.tmx", and "grassmap.tmx" stays as it is.
        EXPECT_EQ(read.course, std::filesystem::path(course).filename().string());
        // A format 1 file holds no origin, so the reader has to fill this one in.
        EXPECT_EQ(read.courseOrigin, MatchRecord::CourseOrigin::CourseFolders);
    }
}

TEST(ReplayFile, LoadRefusesAMissingOrOversizedFileByName)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "birdivane-replay-load-test";
    std::filesystem::create_directories(folder);
    MatchRecord read;
    std::string refusal;
    EXPECT_FALSE(ReplayFile::load((folder / "none.replay").string(), read, refusal));
    EXPECT_NE(refusal.find("none.replay: cannot be opened"), std::string::npos) << refusal;

    const std::filesystem::path huge = folder / "huge.replay";
    {
        // The inner block closes the stream, so all the bytes are in the file before it is loaded.
        std::ofstream file(huge, std::ios::binary);
        const std::string block(1 << 20, 'x');
        // The loop includes its upper bound: with a limit of 4 MiB and blocks of 1 MiB it writes
        // five, one more than allowed.
        for (std::size_t i = 0; i <= ReplayFile::largestFile / block.size(); ++i)
            file << block;
    }
    EXPECT_FALSE(ReplayFile::load(huge.string(), read, refusal));
    EXPECT_NE(refusal.find("huge.replay: is 5 MiB, more than the 4 MiB"), std::string::npos) << refusal;

    // Special files are refused at once, on the opened file, never waited on or read.
    const std::filesystem::path pipe = folder / "pipe.replay";
    // A plain open of a named pipe for reading waits until somebody opens it for writing, and
    // nobody does here. A loader that did so would hang this test, not fail it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Standard input as another process would hand it over: a pipe's end.
    int ends[2];
    // The writing end stays open until the loop is done, so a read from the other end would wait
    // for data and not find an end of file.
    ASSERT_EQ(::pipe(ends), 0);
    const std::string procPipe = "/proc/self/fd/" + std::to_string(ends[0]);
    for (const std::string& special : {pipe.string(), folder.string(), std::string("/dev/zero"), procPipe})
    {
        EXPECT_FALSE(ReplayFile::load(special, read, refusal)) << special;
        // A refusal from before any decoding names the path alone, with no byte position.
        EXPECT_EQ(refusal.rfind(special + ": ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find("not a regular file"), std::string::npos) << refusal;
    }
    ::close(ends[0]);
    ::close(ends[1]);

    std::string fault;
    // The missing folder is not made by save, which reports the fault instead.
    EXPECT_FALSE(ReplayFile::save((folder / "no-such-folder" / "a.replay").string(), busyMatch(), fault));
    EXPECT_NE(fault.find("cannot be written"), std::string::npos) << fault;
    std::filesystem::remove_all(folder);
}

TEST(ContentHash, TellsAChangedByteAndReadsFiles)
{
    const std::string a = "<map version=\"1.10\"/>";
    std::string b = a;
    // One byte in the middle changes and the length stays the same, so the hashes can differ only
    // through the content.
    b[5] = 'X';
    EXPECT_NE(Birdivane::ContentHash::of(a.data(), a.size()), Birdivane::ContentHash::of(b.data(), b.size()));
    std::uint64_t fromFile = 0;
    EXPECT_FALSE(Birdivane::ContentHash::ofFile("/nonexistent/course.tmx", fromFile));
    // This device has no end, so reading until the end of the file would not return.
    EXPECT_FALSE(Birdivane::ContentHash::ofFile("/dev/zero", fromFile)) << "a device is never read";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "birdivane-hash-test.tmx";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is hashed.
    std::ofstream(path, std::ios::binary) << a;
    ASSERT_TRUE(Birdivane::ContentHash::ofFile(path.string(), fromFile));
    EXPECT_EQ(fromFile, Birdivane::ContentHash::of(a.data(), a.size()));
    std::filesystem::remove(path);
}

// The fuzzer starts from this recording; it must stay a file the reader takes whole.
TEST(ReplayFile, TheFuzzersSeedRecordingReads)
{
    MatchRecord read;
    std::string refusal;
    ASSERT_TRUE(ReplayFile::load(std::string(BIRDIVANE_TEST_DATA) + "/data/short-match.replay", read, refusal))
        << refusal;
    // These counts belong to the stored recording, so replacing that file means changing them with
    // it.
    EXPECT_EQ(read.seats.size(), 2u);
    EXPECT_EQ(read.events.size(), 6u);
}
