#pragma once

#include "LadderMatch.hpp"

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The ladder's figures: head-to-head results of every pair of seats of different
// strengths in a match, points per strength and per seat, and first-shot times, per
// course and over all of them.
class LadderTally
{
public:
    // Counts one match played on `course` by these seats.
    void add(const std::string& course, const Birdivane::SeatChoices& seats, const LadderMatch& match);

    // Prints every course's figures, then the figures over the generated courses (every
    // course but `shipped`, the one whose places are kept), then over all of them.
    void print(std::ostream& out, const std::string& shipped) const;

private:
    // Strengths 0 (Easy), 1 (Normal), 2 (Hard).
    struct Figures
    {
        // [stronger][weaker]: wins, losses and ties of the stronger.
        std::array<std::array<std::array<int, 3>, 3>, 3> heads{};
        std::array<double, 3> points{};
        std::array<int, 3> seatsPlayed{};
        std::array<double, 4> seatPoints{};
        std::array<int, 4> seatMatches{};
        std::array<int, 3> zeros{};
        int matches = 0;
        void add(const Birdivane::SeatChoices& seats, const LadderMatch& match);
        void add(const Figures& other);
    };

    static void printFigures(std::ostream& out, const Figures& figures);
    static void printFirstShots(std::ostream& out, const std::array<std::vector<float>, 3>& times);

    std::map<std::string, Figures> courses;
    // Seconds before each strength's first shot, over all courses (-1: never shot).
    std::array<std::vector<float>, 3> firstShots;
};
