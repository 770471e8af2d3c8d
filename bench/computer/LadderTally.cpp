/*
 * Gathers match results into one set of figures per course and prints them as text. Each match
 * goes into its course's figures and, separately, into lists of first-shot times that are not
 * split by course. Totals over several courses are not stored: printing sums the course figures
 * afresh, so it can be repeated without changing the tally.
 */
#include "LadderTally.hpp"

#include <algorithm>
#include <cstdio>
#include <iomanip>

using Birdivane::SeatChoice;

namespace
{

// Indexed by the numbers strengthOf() returns, so the two must keep the same order.
const char* const strengthNames[] = {"Easy", "Normal", "Hard"};

// The strength of a computer seat (0 Easy to 2 Hard), or -1 for any other seat.
int strengthOf(SeatChoice seat)
{
    switch (seat)
    {
    case SeatChoice::ComputerEasy:
        return 0;
    case SeatChoice::ComputerNormal:
        return 1;
    case SeatChoice::ComputerHard:
        return 2;
    default:
        return -1;
    }
}

// A whole of zero gives 0.0 % instead of a division by zero.
std::string percent(double part, double whole)
{
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f %%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

} // namespace

// Compares seats, not sides: with two seats of each strength a match adds four pairings. Points 3
// and 1 for the stronger seats against 2 and 0 for the weaker give three wins and one loss. Seats
// that are not computers are left out everywhere except in the match count.
void LadderTally::Figures::add(const Birdivane::SeatChoices& seats, const LadderMatch& match)
{
    ++matches;
    for (std::size_t a = 0; a < seats.size(); ++a)
    {
        const int sa = strengthOf(seats[a]);
        if (sa < 0)
            continue;
        points[static_cast<std::size_t>(sa)] += match.points[a];
        ++seatsPlayed[static_cast<std::size_t>(sa)];
        if (match.points[a] == 0)
            ++zeros[static_cast<std::size_t>(sa)];
        seatPoints[a] += match.points[a];
        ++seatMatches[a];
        for (std::size_t b = 0; b < seats.size(); ++b)
        {
            const int sb = strengthOf(seats[b]);
            // Counting only from the stronger seat's side records each pairing once and leaves out
            // seats of equal strength.
            if (sb < 0 || sb >= sa)
                continue;
            auto& record = heads[static_cast<std::size_t>(sa)][static_cast<std::size_t>(sb)];
            // The index into the record: 0 for a win of the stronger seat, 1 for a loss, 2 for a
            // tie.
            const int result = match.points[a] > match.points[b] ? 0 : match.points[a] < match.points[b] ? 1 : 2;
            ++record[static_cast<std::size_t>(result)];
        }
    }
}

// Sums raw counts and points, never means, so courses with more matches weigh more in the totals.
// A field added to Figures has to be added here too, or the totals will lack it.
void LadderTally::Figures::add(const Figures& other)
{
    for (std::size_t a = 0; a < 3; ++a)
    {
        for (std::size_t b = 0; b < 3; ++b)
            for (std::size_t r = 0; r < 3; ++r)
                heads[a][b][r] += other.heads[a][b][r];
        points[a] += other.points[a];
        seatsPlayed[a] += other.seatsPlayed[a];
        zeros[a] += other.zeros[a];
    }
    for (std::size_t s = 0; s < 4; ++s)
    {
        seatPoints[s] += other.seatPoints[s];
        seatMatches[s] += other.seatMatches[s];
    }
    matches += other.matches;
}

void LadderTally::add(const std::string& course, const Birdivane::SeatChoices& seats, const LadderMatch& match)
{
    courses[course].add(seats, match);
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        if (const int strength = strengthOf(seats[seat]); strength >= 0)
            firstShots[static_cast<std::size_t>(strength)].push_back(match.firstShot[seat]);
}

void LadderTally::printFigures(std::ostream& out, const Figures& figures)
{
    out << "  matches: " << figures.matches << "\n";
    out << "  head to head (wins-losses-ties of the stronger, ties as half):\n";
    for (int a = 2; a >= 1; --a)
        for (int b = a - 1; b >= 0; --b)
        {
            const auto& record = figures.heads[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            const int count = record[0] + record[1] + record[2];
            if (count == 0)
                continue;
            // A tie is worth half a win: a record of 6-2-2 prints 70.0 %, from 7 out of 10.
            out << "    " << std::setw(6) << strengthNames[a] << " vs " << std::setw(6) << std::left
                << strengthNames[b] << std::right << "  " << record[0] << "-" << record[1] << "-" << record[2]
                << "  " << percent(record[0] + 0.5 * record[2], count) << "  of " << count << " pairings\n";
        }
    out << "  mean points:";
    // The mean is per seat played, not per match, so a strength holding two seats in a match
    // counts twice.
    for (std::size_t s = 0; s < 3; ++s)
        if (figures.seatsPlayed[s] > 0)
            out << "  " << strengthNames[s] << " " << std::fixed << std::setprecision(1)
                << figures.points[s] / figures.seatsPlayed[s] << " (" << figures.zeros[s] << " of "
                << figures.seatsPlayed[s] << " at 0)";
    out << "\n  points per seat:";
    double low = 0, high = 0;
    bool any = false;
    for (std::size_t s = 0; s < 4; ++s)
        if (figures.seatMatches[s] > 0)
        {
            const double mean = figures.seatPoints[s] / figures.seatMatches[s];
            out << "  " << s + 1 << ": " << std::fixed << std::setprecision(1) << mean;
            // The first seat with matches sets both ends; otherwise the starting zero would remain
            // the lowest mean.
            low = any ? std::min(low, mean) : mean;
            high = any ? std::max(high, mean) : mean;
            any = true;
        }
    // The spread is relative to the lowest mean: 10 and 12 print 20.0 %. It is left out when the
    // lowest is not above zero.
    if (any && low > 0)
        out << "  (highest " << percent(high - low, low) << " above lowest)";
    out << "\n";
}

void LadderTally::printFirstShots(std::ostream& out, const std::array<std::vector<float>, 3>& times)
{
    out << "First shots (seconds of play before a seat's first shot):\n";
    for (int s = 2; s >= 0; --s)
    {
        std::vector<float> shot;
        int never = 0;
        // Negative times mark seats that never shot; they are counted apart so that they don't
        // pull the fastest time and the median down.
        for (float t : times[static_cast<std::size_t>(s)])
            if (t < 0.f)
                ++never;
            else
                shot.push_back(t);
        if (shot.empty() && never == 0)
            continue;
        std::sort(shot.begin(), shot.end());
        // Picks an actual time from the sorted list without interpolating: of four times, a share
        // of 0.5 takes index 2, the third. The emptiness test must come first, since size() - 1
        // would wrap around on an empty list.
        const auto at = [&](double share) {
            return shot.empty() ? 0.f : shot[std::min(shot.size() - 1, static_cast<std::size_t>(share * shot.size()))];
        };
        const long late = std::count_if(shot.begin(), shot.end(), [](float t) { return t >= 15.f; });
        out << "  " << std::setw(6) << strengthNames[s] << std::fixed << std::setprecision(1) << "  fastest "
            << (shot.empty() ? 0.f : shot.front()) << "  median " << at(0.5) << "  90th " << at(0.9) << "  slowest "
            << (shot.empty() ? 0.f : shot.back()) << "  at 15 s or later: " << late << "  never: " << never << "  of "
            << times[static_cast<std::size_t>(s)].size() << "\n";
    }
}

void LadderTally::print(std::ostream& out, const std::string& shipped) const
{
    Figures generated, all;
    for (const auto& [course, figures] : courses)
    {
        out << "Course " << course << ":\n";
        printFigures(out, figures);
        if (course != shipped)
            generated.add(figures);
        all.add(figures);
    }
    // Shown only when the shipped course and others were both played; otherwise this section would
    // be empty or repeat the totals below.
    if (generated.matches > 0 && generated.matches != all.matches)
    {
        out << "Generated courses:\n";
        printFigures(out, generated);
    }
    out << "All courses:\n";
    printFigures(out, all);
    printFirstShots(out, firstShots);
}
