/*
 * Steps through a list of courses and keeps the scores of those played. The index of the current
 * course ties everything together: it picks the file and name, says where a result is stored and
 * bounds the points counted as earlier. Each course should be recorded before advance moves the
 * index on.
 */
#include "game/setup/Tour.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

namespace
{

// The getters return references, so an index out of range needs an empty string that outlives the
// call.
const std::string none;

} // namespace

void Tour::start(const std::vector<std::string>& courseFiles, const std::vector<std::string>& courseNames)
{
    files = courseFiles;
    names = courseNames;
    // Gives both lists one length: surplus names are dropped, missing ones become empty and then
    // take the file.
    names.resize(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (names[i].empty())
            names[i] = files[i];
    restart();
}

void Tour::clear()
{
    files.clear();
    names.clear();
    restart();
}

const std::string& Tour::currentFile() const
{
    return current < files.size() ? files[current] : none;
}

const std::string& Tour::currentName() const
{
    return current < names.size() ? names[current] : none;
}

std::string Tour::nextName() const
{
    return current + 1 < names.size() ? names[current + 1] : std::string();
}

void Tour::record(const std::vector<Score>& scores)
{
    // Results are kept in course order, one per course played up to the current one.
    results.resize(current);
    // The new result lands at index current. Replaying the second course (current 1) first cuts
    // the results to one, so its old scores go.
    results.push_back({currentName(), scores});
    for (Score& score : results.back().scores)
        score.points = shownPoints(score.points);
}

bool Tour::advance()
{
    // Also true with no courses, so a cleared tour never moves.
    if (isLastCourse())
        return false;
    ++current;
    return true;
}

void Tour::restart()
{
    current = 0;
    results.clear();
}

float Tour::shownPoints(float points)
{
    // A fraction left on each course would add up to a point the cards never showed.
    if (!std::isfinite(points))
        return 0.f;
    // 12.9 becomes 12 and -2.7 becomes -2.
    return std::trunc(std::clamp(points, -1e15f, 1e15f));
}

std::vector<Tour::Score> Tour::totals() const
{
    std::vector<Score> sums;
    for (const CourseResult& result : results)
        for (const Score& score : result.scores)
        {
            // Players are matched by seat, not name; the name kept is the one from the seat's
            // first result.
            bool added = false;
            for (Score& sum : sums)
                if (sum.seat == score.seat)
                {
                    sum.points += score.points;
                    added = true;
                }
            if (!added)
                sums.push_back(score);
        }
    return sums;
}

long long Tour::pointsBefore(int seat) const
{
    long long sum = 0;
    // The second bound leaves out the current course even when its result is already recorded.
    for (std::size_t course = 0; course < results.size() && course < current; ++course)
        for (const Score& score : results[course].scores)
            if (score.seat == seat)
                sum += static_cast<long long>(std::clamp(std::trunc(score.points), -1e15f, 1e15f));
    return sum;
}

} // namespace Birdivane
