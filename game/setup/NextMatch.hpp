#pragma once

#include "game/setup/SeatChoice.hpp"

#include <string>

namespace Birdivane
{

// What the next match is: who plays each seat and on which course. The play panel and
// the saved settings change it, the playing screen builds its match from it, and it
// outlives every screen, so a value read from the settings file before the screens exist
// is the one the menu shows and the match plays. A rematch plays it again.
class NextMatch
{
public:
    static NextMatch& getInstance();

    // The course choice that picks a playable course at random for each match started
    // from the menu.
    static inline const std::string randomCourse = "Random";

    // Who plays each seat; four people at first.
    void setSeats(const SeatChoices& choices) { seats = choices; }
    const SeatChoices& getSeats() const { return seats; }

    // That many people in the first seats and the other seats off; a count outside 0 to
    // 4 means four people.
    void setPlayerCount(int count);

    // How many seats are on.
    int getPlayerCount() const { return seatsOn(seats); }

    // The course file the next match is played on (relative to the course folder).
    void setCourseFile(const std::string& file) { courseFile = file; }
    const std::string& getCourseFile() const { return courseFile; }

    // The player's course choice as the menu shows it: a course file, or randomCourse.
    // Starting a match from the menu turns it into the course file.
    void setCourseChoice(const std::string& choice) { courseChoice = choice; }
    const std::string& getCourseChoice() const { return courseChoice; }

private:
    SeatChoices seats = peopleSeats(4);
    std::string courseFile = "grassmap.tmx";
    std::string courseChoice = "grassmap.tmx";
};

} // namespace Birdivane
