#pragma once

#include "game/menu/CoursePicker.hpp"

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class CourseCatalog;
class PanelLoader;

// The play panel: the big 1 to 4 buttons, the four seats (each steps through Off, Person
// and the computer at three strengths, wearing its ball's colour, with its shot power
// when a handicap is set, and a field below for its player's name, which keys type and a
// pad writes with its wheel of letters), the course picker, the way to the match options, Play, and
// the ways to host or join an online match. Its choices go to NextMatch, where the saved
// settings and the playing screen find them; starting a match turns the course choice
// into a course file.
class PlayPanel
{
public:
    // The panel's widget file.
    static const std::string widgetFile;

    // What the panel asks of its screen: a word on the banner ("" takes it away), the
    // way back to the main menu, the way to the match options and the ways to online play.
    struct Handlers
    {
        std::function<void(const std::string&)> notify;
        std::function<void()> back;
        std::function<void()> openMatchOptions;
        std::function<void()> hostOnline;
        std::function<void()> joinOnline;
    };

    // Loads the panel hidden, connects its buttons and fills the course picker from
    // `courses` (read on as the menu runs).
    void build(PanelLoader& panels, CourseCatalog& courses, Handlers handlers);

    // The panel's widgets (empty when its file could not be read).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // That many people in the first seats, the rest off, and the match starts.
    void startGame(int count);

    // Steps a seat (0 to 3) on to its next choice: off, a person, a computer of each strength.
    void cycleSeat(int seat);

    // Starts a match with the seats as chosen; with every seat off it says so instead.
    void startWithSeats();

    // Chooses a course file or the random choice; a course the game refuses says why and
    // is not chosen.
    void chooseCourse(const std::string& choice);

    // Shows the seats as NextMatch has them (the panel opens, a setting changed).
    void showSeats();

    // Shows the course choice again (the catalog learned more).
    void refreshCourses();

    // Shows the courses read since the last frame, and at most one new picture; true
    // when anything new shows.
    bool collectCourses();

private:
    // Keeps the name typed in a seat's field (0 to 3) as the seat's.
    void takeName(int seat);
    std::string refusalOf(const std::string& file) const;
    std::string whatPlayStarts() const;
    // Plans the tour the match options ask for from the first course, or ends any tour
    // when they ask for a single match.
    void startTour(const std::string& first);

    CourseCatalog* courses = nullptr;
    Handlers handlers;
    CoursePicker picker;
    std::shared_ptr<bgui::Group> group;
    std::mt19937 randomNumbers{std::random_device{}()};
};

} // namespace Birdivane
