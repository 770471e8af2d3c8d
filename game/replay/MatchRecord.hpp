#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Birdivane
{

// A whole match as its inputs: what it was played on and with, and what each seat held at
// each step. The game advances in fixed steps from latched actions, so this is enough to
// play the match again exactly; the state checks say whether it was.
struct MatchRecord
{
    // Who played a seat.
    struct Seat
    {
        enum class Kind : std::uint8_t
        {
            Person = 0,
            Computer = 1,
            Off = 2 // nobody plays the seat: its ball is not on the course
        };
        Kind kind = Kind::Person;
        std::uint8_t strength = 0; // a computer's: 0 easy, 1 normal, 2 hard; a person's is 0
        std::string name;
        int finalScore = 0;

        bool operator==(const Seat& o) const
        {
            return kind == o.kind && strength == o.strength && name == o.name && finalScore == o.finalScore;
        }
    };

    // Something that happened at the start of a step: a seat's held actions changed, or
    // the match was paused or resumed.
    struct Event
    {
        enum class Kind : std::uint8_t
        {
            Actions = 0,
            Pause = 1,
            Resume = 2
        };
        std::uint32_t step = 0;
        Kind kind = Kind::Actions;
        std::uint8_t seat = 0;    // the seat whose actions changed (Actions only)
        std::uint8_t actions = 0; // the seat's bits from this step on (Actions only)

        bool operator==(const Event& o) const
        {
            return step == o.step && kind == o.kind && seat == o.seat && actions == o.actions;
        }
    };

    // The match state's checksum at a step (every ball, the scores, the clock, the goal
    // zone, the car), taken once a second of play.
    struct Check
    {
        std::uint32_t step = 0;
        std::uint64_t sum = 0;

        bool operator==(const Check& o) const { return step == o.step && sum == o.sum; }
    };

    // The bits of an Actions event: what the seat holds, and whether it let go of shoot at
    // this step (the let-go fires the shot; it is kept as read, since a person's keys and a
    // computer's hands reach the latch at different moments of a step).
    static constexpr std::uint8_t turnLeft = 1;
    static constexpr std::uint8_t turnRight = 2;
    static constexpr std::uint8_t shoot = 4;
    static constexpr std::uint8_t shootLetGo = 8;
    static constexpr std::uint8_t allActions = turnLeft | turnRight | shoot | shootLetGo;

    // Where the course was played from: a course of the course folders, or a map a map
    // maker played by its file (quick play), which is looked for beside the replay too.
    enum class CourseOrigin : std::uint8_t
    {
        CourseFolders = 0,
        QuickPlay = 1
    };

    // At most four seats, as on the sofa; a match records all four, off ones too, so a
    // seat's number is its ball's.
    static constexpr std::size_t maxSeats = 4;

    std::string gameVersion;
    std::string course;           // the course file's name, without a folder (ReplayCourse)
    CourseOrigin courseOrigin = CourseOrigin::CourseFolders;
    std::uint64_t courseHash = 0; // of the course file's bytes (ContentHash)
    std::int64_t playedAt = 0;    // when the match started, in seconds since 1970 (UTC)
    std::uint64_t seed = 0;       // every random number of the match comes from it
    std::vector<std::pair<std::string, std::string>> options; // the match's rules, by name
    std::vector<Seat> seats;
    std::uint32_t steps = 0; // how many steps the match ran, pauses included
    std::vector<Event> events;
    std::vector<Check> checks;

    // Two records of one match are equal (each machine of an online match keeps one).
    bool operator==(const MatchRecord& o) const
    {
        return gameVersion == o.gameVersion && course == o.course && courseOrigin == o.courseOrigin &&
               courseHash == o.courseHash &&
               playedAt == o.playedAt && seed == o.seed && options == o.options && seats == o.seats &&
               steps == o.steps && events == o.events && checks == o.checks;
    }
};

} // namespace Birdivane
