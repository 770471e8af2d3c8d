// The computer players' ladder: every pair of strengths plays undrawn matches of four
// computer seats (two of each strength, the six ways of seating them in turn, so every
// seat plays each strength equally often) on every shipped course, each match with its
// own seed, and the figures are printed: head-to-head results per course and overall,
// mean points per strength, points per seat and the first-shot times.
#include "LadderMatch.hpp"
#include "LadderTally.hpp"

#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using Birdivane::SeatChoice;
using Birdivane::SeatChoices;

namespace
{

struct Course
{
    std::string folder; // under the asset folder
    std::string file;
};

// Two seats of the stronger (A) and two of the weaker (B), seated the six ways there are.
const char* const seatings[] = {"AABB", "ABAB", "ABBA", "BBAA", "BABA", "BAAB"};

struct Game
{
    Course course;
    SeatChoices seats;
    unsigned seed;
};

// One match's result on a line, for a worker to hand back.
std::string resultLine(std::size_t index, const LadderMatch& match)
{
    std::ostringstream line;
    line << index;
    for (int p : match.points)
        line << ' ' << p;
    for (float t : match.firstShot)
        line << ' ' << t;
    line << '\n';
    return line.str();
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plays the computer players' ladder and prints its figures."};
    int matches = 120;
    int seconds = 60;
    unsigned seed = 1;
    int jobs = 1;
    // From the repository's root or from the build folder, as the game runs.
    std::string assets = std::filesystem::exists("assets/grassmap.tmx") ? "assets/" : "../assets/";
    std::vector<std::string> only;
    std::vector<std::string> pairs{"hard-normal", "normal-easy", "hard-easy"};
    app.add_option("--matches", matches, "matches per pair of strengths, spread over the courses");
    app.add_option("--seconds", seconds, "seconds on each match's clock");
    app.add_option("--seed", seed, "the first match's seed; each match takes the next");
    app.add_option("--jobs", jobs, "matches played at once (one process each; use 2 only on an idle machine)");
    app.add_option("--assets", assets, "the asset folder, ending in a slash");
    app.add_option("--course", only, "play only these course files (e.g. town.tmx)");
    app.add_option("--pair", pairs, "pairs to play: hard-normal, normal-easy, hard-easy");
    CLI11_PARSE(app, argc, argv);

    std::vector<Course> courses{{"", "grassmap.tmx"}, {"courses/", "seaside.tmx"}, {"courses/", "town.tmx"},
                                {"courses/", "winter.tmx"}};
    // The map's own pictures are found from the asset folder, so the course is named within it.
    if (!only.empty())
    {
        std::vector<Course> kept;
        for (const Course& course : courses)
            for (const std::string& name : only)
                if (course.file == name)
                    kept.push_back(course);
        courses = kept;
    }
    if (courses.empty())
    {
        std::cerr << "computer_ladder: no such course\n";
        return 1;
    }

    std::vector<Game> games;
    unsigned next = seed;
    const int perCourse = (matches + static_cast<int>(courses.size()) - 1) / static_cast<int>(courses.size());
    for (const std::string& pair : pairs)
    {
        SeatChoice a, b;
        if (pair == "hard-normal")
            a = SeatChoice::ComputerHard, b = SeatChoice::ComputerNormal;
        else if (pair == "normal-easy")
            a = SeatChoice::ComputerNormal, b = SeatChoice::ComputerEasy;
        else if (pair == "hard-easy")
            a = SeatChoice::ComputerHard, b = SeatChoice::ComputerEasy;
        else
        {
            std::cerr << "computer_ladder: no such pair: " << pair << "\n";
            return 1;
        }
        for (const Course& course : courses)
            for (int m = 0; m < perCourse; ++m)
            {
                const char* seating = seatings[m % 6];
                SeatChoices seats;
                for (std::size_t s = 0; s < seats.size(); ++s)
                    seats[s] = seating[s] == 'A' ? a : b;
                games.push_back({course, seats, next++});
            }
    }

    const auto started = std::chrono::steady_clock::now();
    const auto playOne = [&](const Game& game) {
        return LadderMatch::play({assets, game.course.folder + game.course.file, game.seats, game.seed, seconds});
    };
    std::vector<LadderMatch> results(games.size());
    if (jobs <= 1)
    {
        for (std::size_t i = 0; i < games.size(); ++i)
        {
            results[i] = playOne(games[i]);
            if (!results[i].refusal.empty())
            {
                std::cerr << "computer_ladder: " << games[i].course.file << ": " << results[i].refusal << "\n";
                return 1;
            }
            std::cerr << "\r" << i + 1 << " / " << games.size() << std::flush;
        }
    }
    else
    {
        // Each worker plays every jobs-th match and hands back one line per match.
        std::vector<FILE*> pipes;
        std::vector<pid_t> workers;
        for (int j = 0; j < jobs; ++j)
        {
            int ends[2];
            if (pipe(ends) != 0)
                return 1;
            const pid_t pid = fork();
            if (pid == 0)
            {
                close(ends[0]);
                for (std::size_t i = static_cast<std::size_t>(j); i < games.size(); i += static_cast<std::size_t>(jobs))
                {
                    const LadderMatch match = playOne(games[i]);
                    if (!match.refusal.empty())
                    {
                        std::cerr << "computer_ladder: " << games[i].course.file << ": " << match.refusal << "\n";
                        _exit(1);
                    }
                    const std::string line = resultLine(i, match);
                    if (write(ends[1], line.data(), line.size()) < 0)
                        _exit(1);
                }
                _exit(0);
            }
            close(ends[1]);
            pipes.push_back(fdopen(ends[0], "r"));
            workers.push_back(pid);
        }
        std::size_t done = 0;
        for (FILE* in : pipes)
        {
            std::size_t index;
            LadderMatch match;
            while (std::fscanf(in, "%zu %d %d %d %d %f %f %f %f", &index, &match.points[0], &match.points[1],
                               &match.points[2], &match.points[3], &match.firstShot[0], &match.firstShot[1],
                               &match.firstShot[2], &match.firstShot[3]) == 9)
                if (index < results.size())
                {
                    results[index] = match;
                    std::cerr << "\r" << ++done << " / " << games.size() << std::flush;
                }
            std::fclose(in);
        }
        for (pid_t pid : workers)
            waitpid(pid, nullptr, 0);
        if (done != games.size())
        {
            std::cerr << "\ncomputer_ladder: a worker stopped early\n";
            return 1;
        }
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "\n";

    LadderTally tally;
    for (std::size_t i = 0; i < games.size(); ++i)
        tally.add(games[i].course.file, games[i].seats, results[i]);
    std::cout << "Ladder: " << games.size() << " matches of " << seconds << " s, seeds " << seed << " to "
              << next - 1 << ", " << elapsed << " s of the machine's time\n";
    tally.print(std::cout, "grassmap.tmx");
    return 0;
}
