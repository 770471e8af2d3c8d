#pragma once

#include <string>
#include <vector>

namespace Birdivane
{

// Several courses played in a row with a running total. It outlives the screens (NextMatch
// holds it): the playing screen records each course's scores, the standings card between
// courses moves it on, the victory screen reads its totals and replays it on a rematch.
// With fewer than two courses there is no tour, only a single match.
class Tour
{
public:
    // One player's points on a course, by seat (player index 0 to 3, which also gives
    // the colour).
    struct Score
    {
        int seat = 0;
        std::string name;
        float points = 0.f;
    };

    // A course played, by its shown name, and every player's points on it.
    struct CourseResult
    {
        std::string course;
        std::vector<Score> scores;
    };

    // A tour of these course files, with the names the cards show (the file itself where a
    // name is missing), from the first course and with no results.
    void start(const std::vector<std::string>& files, const std::vector<std::string>& names);

    // No tour any more: the next match is a single one.
    void clear();

    // Whether a tour is being played.
    bool isOn() const { return files.size() > 1; }

    // The course being played (a file), its number from 1, and how many there are.
    const std::string& currentFile() const;
    const std::string& currentName() const;
    int courseNumber() const { return static_cast<int>(current) + 1; }
    int courseCount() const { return static_cast<int>(files.size()); }
    bool isLastCourse() const { return current + 1 >= files.size(); }

    // The name of the course after this one ("" on the last).
    std::string nextName() const;

    // Keeps the scores of the course being played, once: a course recorded again (it was
    // restarted and played out) replaces what was kept. Each is kept as the whole points
    // the match showed, so the totals are the sums of the points the cards show.
    void record(const std::vector<Score>& scores);

    // Moves on to the next course; false on the last one.
    bool advance();

    // Back to the first course with no results (a rematch of the whole tour).
    void restart();

    // The courses played so far, in order.
    const std::vector<CourseResult>& getResults() const { return results; }

    // The whole points a score shows: cut towards zero, 0 for a broken value.
    static float shownPoints(float points);

    // Every player's points over all courses played, in the order of the first course's
    // scores.
    std::vector<Score> totals() const;

    // The whole points a seat won on the courses before the current one, each course's
    // points as its card shows them.
    long long pointsBefore(int seat) const;

private:
    std::vector<std::string> files;
    std::vector<std::string> names;
    std::size_t current = 0;
    std::vector<CourseResult> results;
};

} // namespace Birdivane
