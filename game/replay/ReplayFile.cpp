/*
 * Turns a match record into compact bytes and back, and moves those bytes to and from disk. encode
 * writes a fixed sequence of fields closed by a CRC-32, with the steps of events and checks stored
 * as gaps from the one before. decode reads the same sequence through the read helpers, which
 * throw ByteCursor::Fault at a value they do not accept; it turns that fault into the refusal
 * line. The order of fields matters, because events and checks are tested against the seat and
 * step counts read earlier. save and load wrap the two with file access.
 */
#include "game/replay/ReplayFile.hpp"

#include "game/replay/ByteCursor.hpp"
#include "game/replay/ByteSink.hpp"
#include "game/replay/ReplayCourse.hpp"
#include "game/words/ShownText.hpp"
#include "gui/OutsideFile.hpp"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Birdivane
{

namespace
{

// The first bytes of every replay file.
const char magic[8] = {'B', 'D', 'V', 'R', 'P', 'L', 'Y', '\n'};

// An event's head byte: seat in bits 0-1, kind in bits 2-3, the seat's action bits in 4-7.
std::uint8_t head(const MatchRecord::Event& event)
{
    // Seats count from 0 here. Seat 2 with action bits 0101 and a kind of value 1 gives 2 | 4 |
    // 0x50 = 0x56; readEvents takes the byte apart with the same shifts.
    return static_cast<std::uint8_t>((event.seat & 3) | (static_cast<unsigned>(event.kind) << 2) |
                                     ((event.actions & MatchRecord::allActions) << 4));
}

std::uint32_t crcOf(const unsigned char* data, std::size_t size)
{
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// Whether the last four bytes are the check sum of the rest. The fuzzer's build takes any
// sum, or its mutations would never get past this line to the reader behind it.
bool sumMatches(const unsigned char* data, std::size_t size)
{
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    (void)data;
    (void)size;
    return true;
#else
    // The sum is stored lowest byte first. The top byte is widened to unsigned before its shift,
    // since as a plain int a value of 0x80 or more would run into the sign bit. The caller must
    // have made sure that size is at least 4.
    const std::uint32_t stored = data[size - 4] | (data[size - 3] << 8) | (data[size - 2] << 16) |
                                 (static_cast<std::uint32_t>(data[size - 1]) << 24);
    return crcOf(data, size - 4) == stored;
#endif
}

void readSeats(ByteCursor& in, MatchRecord& record)
{
    const std::size_t start = in.position();
    const std::size_t seats = in.count(3, "seats");
    if (seats == 0 || seats > MatchRecord::maxSeats)
        throw ByteCursor::Fault(start, "the match has " + std::to_string(seats) + " seats; it has 1 to 4");
    for (std::size_t i = 0; i < seats; ++i)
    {
        MatchRecord::Seat seat;
        const std::uint8_t kind = in.byte("a seat's kind");
        if (kind > static_cast<std::uint8_t>(MatchRecord::Seat::Kind::Off))
            throw ByteCursor::Fault(in.position() - 1, "seat " + std::to_string(i + 1) + " is of an unknown kind " +
                                                           std::to_string(kind));
        seat.kind = static_cast<MatchRecord::Seat::Kind>(kind);
        seat.strength = in.byte("a seat's strength");
        // Only a computer seat has a strength, 0 to 2; for the other kinds the byte is still
        // present but must be 0. The byte has been read by now, so position() - 1 points the
        // refusal at it.
        if (seat.strength > (seat.kind == MatchRecord::Seat::Kind::Computer ? 2 : 0))
            throw ByteCursor::Fault(in.position() - 1, "seat " + std::to_string(i + 1) + " has an unknown strength " +
                                                           std::to_string(seat.strength));
        seat.name = in.text(ReplayFile::Limits::name, "a seat's name");
        const std::int64_t score = in.signedVarint("a seat's score");
        // Tested while still 64 bits wide, so the cast to int below cannot change the value.
        if (score < -1000000 || score > 1000000)
            in.fail("seat " + std::to_string(i + 1) + "'s score " + std::to_string(score) + " is out of range");
        seat.finalScore = static_cast<int>(score);
        record.seats.push_back(std::move(seat));
    }
}

void readEvents(ByteCursor& in, MatchRecord& record)
{
    const std::size_t events = in.count(2, "events");
    record.events.reserve(events);
    std::uint64_t step = 0;
    // Follows the pause state through the events, starting from a running match just as
    // MatchRecorder::start does, so pauses and resumes have to alternate.
    bool paused = false;
    for (std::size_t i = 0; i < events; ++i)
    {
        const std::size_t start = in.position();
        // A gap of 0 is normal here: several seats can change at one step, and the recorder puts a
        // pause or resume ahead of them at the same step.
        const std::uint64_t gap = in.varint("an event's step");
        // Compared before adding, so no gap can wrap the sum round to an earlier step.
        if (gap > record.steps - step)
            throw ByteCursor::Fault(start, "an event comes after the match's " + std::to_string(record.steps) + " steps");
        // step stays at or below record.steps, which keeps the subtraction in the test above from
        // wrapping at the next event. With 100 steps and step at 90, a gap of 11 is refused.
        step += gap;
        const std::uint8_t bits = in.byte("an event");
        MatchRecord::Event event;
        event.step = static_cast<std::uint32_t>(step);
        event.seat = bits & 3;
        event.actions = (bits >> 4) & 0x0f;
        const unsigned kind = (bits >> 2) & 3;
        if (kind > static_cast<unsigned>(MatchRecord::Event::Kind::Resume))
            throw ByteCursor::Fault(in.position() - 1, "an event of an unknown kind");
        event.kind = static_cast<MatchRecord::Event::Kind>(kind);
        if (event.kind == MatchRecord::Event::Kind::Actions && event.seat >= record.seats.size())
            throw ByteCursor::Fault(in.position() - 1, "an event for seat " + std::to_string(event.seat + 1) +
                                                           ", which the match does not have");
        if (event.kind != MatchRecord::Event::Kind::Actions)
        {
            // The recorder writes zeros for seat and actions in these events, so other bits there
            // cannot have come from it.
            if (event.seat != 0 || event.actions != 0)
                throw ByteCursor::Fault(in.position() - 1, "a pause or resume that names a seat");
            const bool pausing = event.kind == MatchRecord::Event::Kind::Pause;
            if (pausing == paused)
                throw ByteCursor::Fault(in.position() - 1, pausing ? "a pause of a paused match"
                                                                   : "a resume of a running match");
            paused = pausing;
        }
        record.events.push_back(event);
    }
}

void readChecks(ByteCursor& in, MatchRecord& record)
{
    // A check fills at least nine bytes: one or more for its gap and eight for its sum.
    const std::size_t checks = in.count(9, "state checks");
    record.checks.reserve(checks);
    std::uint64_t step = 0;
    for (std::size_t i = 0; i < checks; ++i)
    {
        const std::size_t start = in.position();
        const std::uint64_t gap = in.varint("a state check's step");
        // The first check may stand at step 0, so only later gaps must be above 0. RecordCursor
        // looks at a single check for a step and would pass over a second one.
        if (i > 0 && gap == 0)
            throw ByteCursor::Fault(start, "two state checks at step " + std::to_string(step));
        if (gap > record.steps - step)
            throw ByteCursor::Fault(start, "a state check comes after the match's " + std::to_string(record.steps) +
                                               " steps");
        step += gap;
        MatchRecord::Check check;
        check.step = static_cast<std::uint32_t>(step);
        check.sum = in.fixed(8, "a state check");
        record.checks.push_back(check);
    }
}

// The course's name, checked as a name and never a path: a replay is handed from player to
// player, and a path in it could make the game read any file on the machine.
void readCourse(ByteCursor& in, std::uint64_t format, MatchRecord& record, ReplayFile::CourseNaming naming)
{
    // Kept from before the text is read, so a refused name is reported at the byte where its field
    // begins.
    const std::size_t at = in.position();
    std::string course = in.text(format == 1 ? ReplayFile::Limits::oldCourse : ReplayFile::Limits::course, "the course");
    // Format 1 kept the course file's path below the course folder: its first course
    // stood in the folder itself, the others in its courses/ folder.
    const std::string coursesFolder = "courses/";
    // "courses/town.tmx" becomes "town.tmx". A path with a further folder, such as
    // "courses/a/b.tmx", keeps its "a/" and is refused by the name test below.
    if (format == 1 && course.compare(0, coursesFolder.size(), coursesFolder) == 0)
        course.erase(0, coursesFolder.size());
    // With CheckedByCaller this test is skipped and the text is handed on as it was read, limited
    // in length only, so the caller has to check it before use.
    if (naming == ReplayFile::CourseNaming::FileName && !ReplayCourse::isFileName(course))
        throw ByteCursor::Fault(at, "the course \"" + ShownText::oneLine(course, 40) +
                                        "\" is no course file's name (1 to 128 bytes ending in .tmx, without folders, "
                                        "\"..\" or control characters)");
    record.course = std::move(course);
    // Format 1 has no origin byte. Reading one would swallow the first byte of the course's hash
    // and shift every field after it.
    if (format == 1)
        return;
    const std::size_t originAt = in.position();
    const std::uint8_t origin = in.byte("where the course was played from");
    if (origin > static_cast<std::uint8_t>(MatchRecord::CourseOrigin::QuickPlay))
        throw ByteCursor::Fault(originAt, "the course was played from an unknown place " + std::to_string(origin));
    record.courseOrigin = static_cast<MatchRecord::CourseOrigin>(origin);
}

} // namespace

bool ReplayFile::hasReplayHeader(const std::string& start)
{
    // The size test has to come first, because the format is read from bytes 8 and 9 below. Files
    // shorter than ten bytes are simply not replays.
    if (start.size() < headerSize || start.compare(0, sizeof magic, magic, sizeof magic) != 0)
        return false;
    // Lowest byte first, as encode writes it: bytes 2 and 0 give format 2. The casts keep a byte
    // of 0x80 or more from turning negative and spoiling the result.
    const unsigned format = static_cast<unsigned char>(start[8]) | (static_cast<unsigned char>(start[9]) << 8);
    return format >= oldestFormat && format <= formatVersion;
}

// Writes formatVersion only, whatever format the record was read from. A field added, dropped or
// moved here needs the same change in decode, and a new format number if older files are still to
// be read.
std::vector<unsigned char> ReplayFile::encode(const MatchRecord& record)
{
    ByteSink out;
    for (char c : magic)
        out.byte(static_cast<std::uint8_t>(c));
    out.fixed(formatVersion, 2);
    out.text(record.gameVersion);
    out.text(record.course);
    out.byte(static_cast<std::uint8_t>(record.courseOrigin));
    out.fixed(record.courseHash, 8);
    out.signedVarint(record.playedAt);
    out.fixed(record.seed, 8);
    out.varint(record.options.size());
    for (const auto& option : record.options)
    {
        out.text(option.first);
        out.text(option.second);
    }
    out.varint(record.seats.size());
    for (const MatchRecord::Seat& seat : record.seats)
    {
        out.byte(static_cast<std::uint8_t>(seat.kind));
        out.byte(seat.strength);
        out.text(seat.name);
        out.signedVarint(seat.finalScore);
    }
    // Goes before the events and checks because the reader tests their steps against it.
    out.varint(record.steps);
    out.varint(record.events.size());
    std::uint32_t step = 0;
    for (const MatchRecord::Event& event : record.events)
    {
        // Events must be in rising step order, or this unsigned difference wraps. Steps 3, 8, 8
        // and 20 are written as 3, 5, 0 and 12.
        out.varint(event.step - step);
        out.byte(head(event));
        step = event.step;
    }
    out.varint(record.checks.size());
    // The checks' gaps start again from 0, not from the last event's step.
    step = 0;
    for (const MatchRecord::Check& check : record.checks)
    {
        out.varint(check.step - step);
        out.fixed(check.sum, 8);
        step = check.step;
    }
    // Covers all the bytes so far, the mark and format included; the sum is worked out before its
    // own four bytes are appended.
    out.fixed(crcOf(out.getBytes().data(), out.getBytes().size()), 4);
    return out.getBytes();
}

bool ReplayFile::decode(const unsigned char* data, std::size_t size, const std::string& name, MatchRecord& record,
                        std::string& refusal, CourseNaming naming)
{
    // Filled in place of the caller's record, which is assigned only after the last test has
    // passed.
    MatchRecord read;
    try
    {
        ByteCursor in(data, size);
        for (char c : magic)
            if (in.byte("its first bytes") != static_cast<std::uint8_t>(c))
                throw ByteCursor::Fault(0, "is not a Birdivane replay");
        const std::uint64_t format = in.fixed(2, "the format version");
        // Comes before the check sum, so a file in a newer format is reported as such and not as
        // damaged.
        if (format < oldestFormat || format > formatVersion)
            throw ByteCursor::Fault(in.position() - 2, "is in replay format " + std::to_string(format) +
                                                           "; this game reads formats " + std::to_string(oldestFormat) +
                                                           " to " + std::to_string(formatVersion));
        // The check sum is read before the rest: a damaged file is told as damaged, not by
        // whatever its damage happens to look like.
        if (size < in.position() + 4 || !sumMatches(data, size))
            throw ByteCursor::Fault(size >= 4 ? size - 4 : 0, "is damaged or cut short: its check sum does not match");
        // The mark and format take 10 bytes and the sum 4, so at least 14 are known to be there
        // and size - 4 cannot wrap. This second cursor ends before the sum, so no field can read
        // into it.
        ByteCursor body(data, size - 4);
        body.skip(in.position(), "the check sum");
        read.gameVersion = body.text(Limits::version, "the game's version");
        readCourse(body, format, read, naming);
        read.courseHash = body.fixed(8, "the course's hash");
        read.playedAt = body.signedVarint("the date");
        read.seed = body.fixed(8, "the seed");
        const std::size_t optionsAt = body.position();
        const std::size_t options = body.count(2, "options");
        if (options > Limits::options)
            throw ByteCursor::Fault(optionsAt, std::to_string(options) + " options, more than " +
                                                   std::to_string(Limits::options));
        for (std::size_t i = 0; i < options; ++i)
        {
            // The name is read in a statement of its own: as two arguments of one call, name and
            // value could be read in either order.
            std::string key = body.text(Limits::option, "an option's name");
            read.options.emplace_back(std::move(key), body.text(Limits::option, "an option's value"));
        }
        readSeats(body, read);
        const std::size_t stepsAt = body.position();
        const std::uint64_t steps = body.varint("the step count");
        // Compared as 64 bits before the cast below, so a huge count cannot shrink into an
        // acceptable one. The limit is 432000 steps.
        if (steps > Limits::steps)
            throw ByteCursor::Fault(stepsAt, "the match is " + std::to_string(steps) + " steps long, more than an hour");
        read.steps = static_cast<std::uint32_t>(steps);
        readEvents(body, read);
        readChecks(body, read);
        // Bytes between the last check and the check sum are refused, even when the sum covers
        // them correctly.
        if (body.remaining() > 0)
            body.fail("the file goes on after its last state check");
    }
    catch (const ByteCursor::Fault& fault)
    {
        refusal = name + ": byte " + std::to_string(fault.byte) + ": " + fault.what();
        return false;
    }
    record = std::move(read);
    return true;
}

bool ReplayFile::save(const std::string& path, const MatchRecord& record, std::string& fault)
{
    const std::vector<unsigned char> bytes = encode(record);
    // Stands in the same folder as the target, so the rename below stays within one file system
    // and the old file is untouched until the new one is complete.
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        // Tested after close, which flushes what is still buffered, so a disk that fills up at the
        // last moment is noticed. A file that failed to open ends up here too.
        if (!file)
        {
            fault = partial + ": cannot be written";
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error)
    {
        fault = path + ": cannot be written: " + error.message();
        // The reason is already in fault, so error can be reused, and a failed removal does not
        // hide why the rename failed.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

bool ReplayFile::load(const std::string& path, MatchRecord& record, std::string& refusal)
{
    std::string bytes;
    if (!bgui::OutsideFile::read(path, largestFile, bytes, refusal))
        return false;
    // The path serves as the name in the refusal, and the default naming applies, so a file's
    // course must pass ReplayCourse::isFileName.
    return decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path, record, refusal);
}

} // namespace Birdivane
