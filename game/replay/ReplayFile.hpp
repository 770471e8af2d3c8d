#pragma once

#include "game/replay/MatchRecord.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace Birdivane
{

// A match record as a file (docs/replay-format.md): compact, versioned, and read as
// outside input. A damaged, truncated or hostile file is refused with one line naming the
// file, the byte and the fault; nothing in it makes the reader allocate more than a small
// multiple of its size.
class ReplayFile
{
public:
    // The format this game writes and reads; it reads the one before too (whose course was
    // a path below the course folder).
    static constexpr unsigned formatVersion = 2;
    static constexpr unsigned oldestFormat = 1;

    // Larger files are refused unread: an hour of four busy seats is far less.
    static constexpr std::size_t largestFile = 4 * 1024 * 1024;

    // Longest texts and most options and steps a file may hold.
    struct Limits
    {
        static constexpr std::size_t version = 32;
        static constexpr std::size_t course = 128;    // ReplayCourse::longestName
        static constexpr std::size_t oldCourse = 512; // format 1's path
        static constexpr std::size_t name = 64;
        static constexpr std::size_t option = 64;
        static constexpr std::size_t options = 32;
        static constexpr std::uint32_t steps = 120 * 60 * 60; // an hour of 1/120 s steps
    };

    // How many of a file's first bytes say it is a replay: the mark and the format.
    static constexpr std::size_t headerSize = 10;

    // Whether `start` (a file's first bytes) is a replay's header in a format this game reads.
    static bool hasReplayHeader(const std::string& start);

    // The record's bytes.
    static std::vector<unsigned char> encode(const MatchRecord& record);

    // How the record names its course: a replay names a course file (never a path); the
    // header of an online match names a course of the catalogue, which its caller checks.
    enum class CourseNaming
    {
        FileName,
        CheckedByCaller
    };

    // Reads a record from bytes; on a fault leaves the record alone, sets refusal to
    // "NAME: byte N: FAULT" and returns false.
    static bool decode(const unsigned char* data, std::size_t size, const std::string& name, MatchRecord& record,
                       std::string& refusal, CourseNaming naming = CourseNaming::FileName);

    // Writes the record to a file whole or not at all (a new file is renamed over the old);
    // false with the reason when it cannot.
    static bool save(const std::string& path, const MatchRecord& record, std::string& fault);

    // Reads a record from a file, refusing it as decode does (and one it cannot open or
    // that is too large).
    static bool load(const std::string& path, MatchRecord& record, std::string& refusal);
};

} // namespace Birdivane
