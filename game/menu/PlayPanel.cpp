#include "game/menu/PlayPanel.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/courses/CourseNames.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/LocalDriver.hpp"
#include "game/look/PlayerColours.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/TourPlan.hpp"
#include "game/words/ShownText.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/TextField.hpp"

namespace Birdivane
{

namespace
{
// How a seat's name is written when someone plays it, and an empty seat's rim and name.
const sf::Color seatText(0xFF, 0xF3, 0xD6);
const sf::Color offSeatGrey(150, 160, 150);

// The letters a pad writes a name with, turned through with Up and Down: the space last,
// so a name a pad made too long can end in spaces, which the name drops.
const char* const nameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c4\u00d6\u00dc\u00d1\u00c1\u00c9\u00cd\u00d3\u00da"
                                "abcdefghijklmnopqrstuvwxyz\u00e4\u00f6\u00fc\u00df\u00f1\u00e1\u00e9\u00ed\u00f3\u00fa"
                                "0123456789-. ";

std::string nameFieldOf(int seat)
{
    return "seatName" + std::to_string(seat + 1);
}
} // namespace

const std::string PlayPanel::widgetFile = "../assets/GUIs/PlayerSelect.txt";

void PlayPanel::build(PanelLoader& panels, CourseCatalog& catalog, Handlers given)
{
    courses = &catalog;
    handlers = std::move(given);
    group = panels.load(widgetFile, PanelStart::Hidden);
    for (int count = 1; count <= 4; ++count)
        panels.connectButton(widgetFile, "button" + std::to_string(count), [this, count] { startGame(count); });
    panels.connectButton(widgetFile, "returnButtonPS", [this] { handlers.back(); });
    for (int seat = 0; seat < maxPlayers; ++seat)
        panels.connectButton(widgetFile, "seat" + std::to_string(seat + 1), [this, seat] { cycleSeat(seat); });
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    for (int seat = 0; seat < maxPlayers; ++seat)
        if (auto field = gui.get<bgui::TextField>(nameFieldOf(seat)))
        {
            const std::string letters = nameLetters;
            field->setLetters(sf::String::fromUtf8(letters.begin(), letters.end()));
            field->setMaximumLength(PlayerName::maxCharacters);
            field->onTextChange.connect([this, seat] { takeName(seat); });
        }
    panels.connectButton(widgetFile, "playButton", [this] { startWithSeats(); });
    panels.connectButton(widgetFile, "matchOptionsButton", [this] { handlers.openMatchOptions(); });
    panels.connectButton(widgetFile, "hostOnlineButton", [this] { handlers.hostOnline(); });
    panels.connectButton(widgetFile, "joinOnlineButton", [this] { handlers.joinOnline(); });
    showSeats();
    picker.build(catalog, NextMatch::getInstance().getCourseChoice(),
                 [this](const std::string& choice) { chooseCourse(choice); });
}

std::string PlayPanel::refusalOf(const std::string& file) const
{
    const CourseCatalog::Course* course = courses ? courses->find(file) : nullptr;
    return course && course->read ? course->report.refusal : std::string();
}

// What Play starts with the choice as it stands, for a player who has just been told a
// card cannot be chosen.
std::string PlayPanel::whatPlayStarts() const
{
    std::string course = NextMatch::getInstance().getCourseChoice();
    if (course == NextMatch::randomCourse)
        return tr("Play starts a random course");
    if (course.empty())
        course = CourseCatalog::shippedCourses.front();
    const CourseCatalog::Course* known = courses ? courses->find(course) : nullptr;
    if (!refusalOf(course).empty())
        return tr("Play starts nothing until a course that can be played is chosen");
    return fillIn(tr("Play starts {course}"), "course", known ? known->report.name : course);
}

void PlayPanel::chooseCourse(const std::string& choice)
{
    const std::string refusal = refusalOf(choice);
    if (!refusal.empty())
    {
        handlers.notify(refusal + "\n" + fillIn(tr("This course cannot be chosen, so {what}"), "what", whatPlayStarts()));
        return;
    }
    handlers.notify("");
    NextMatch::getInstance().setCourseChoice(choice);
    picker.refresh(choice);
}

void PlayPanel::refreshCourses()
{
    picker.refresh(NextMatch::getInstance().getCourseChoice());
}

void PlayPanel::startTour(const std::string& first)
{
    NextMatch& next = NextMatch::getInstance();
    const MatchOptions& options = next.getOptions();
    if (options.tourCourses < 2 || !courses)
    {
        next.getTour().clear();
        return;
    }
    std::vector<std::string> playable;
    // A tour's courses are the game folder's: its matches are all played from there.
    for (const CourseCatalog::Course& course : courses->getCourses())
        if (course.read && course.report.refusal.empty() && course.folder == courses->getFolder())
            playable.push_back(course.report.file);
    const std::vector<std::string> files =
        planTour(playable, first, options.tourCourses, options.tourOrder, randomNumbers);
    std::vector<std::string> names;
    for (const std::string& file : files)
    {
        const CourseCatalog::Course* known = courses->find(file);
        names.push_back(known && !known->report.name.empty() ? known->report.name : file);
    }
    next.getTour().start(files, names);
}

void PlayPanel::startGame(int count)
{
    NextMatch::getInstance().setPlayerCount(count);
    startWithSeats();
}

void PlayPanel::cycleSeat(int seat)
{
    if (seat < 0 || seat >= maxPlayers)
        return;
    NextMatch& next = NextMatch::getInstance();
    SeatChoices seats = next.getSeats();
    seats[static_cast<std::size_t>(seat)] = nextSeatChoice(seats[static_cast<std::size_t>(seat)]);
    next.setSeats(seats);
    handlers.notify("");
    showSeats();
}

void PlayPanel::takeName(int seat)
{
    auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>(nameFieldOf(seat));
    if (!field || seat < 0 || seat >= maxPlayers)
        return;
    const sf::String typed = field->getText();
    std::basic_string<sf::Uint8> utf8 = typed.toUtf8();
    NextMatch& next = NextMatch::getInstance();
    SeatNames names = next.getNames();
    // Spaces at either end (a pad's unfinished letters) are no part of the name.
    names[static_cast<std::size_t>(seat)] = ShownText::oneLine(std::string(utf8.begin(), utf8.end()), PlayerName::maxCharacters);
    next.setNames(names);
}

void PlayPanel::showSeats()
{
    const SeatChoices& seats = NextMatch::getInstance().getSeats();
    const MatchOptions& options = NextMatch::getInstance().getOptions();
    for (int seat = 0; seat < maxPlayers; ++seat)
    {
        const SeatChoice choice = seats[static_cast<std::size_t>(seat)];
        const std::string name = "seat" + std::to_string(seat + 1);
        // A handicap shows beside the seat's name; a plain 100 % says nothing.
        const int power = options.powerPercent[static_cast<std::size_t>(seat)];
        const std::string handicap = power == 100 ? "" : "  " + std::to_string(power) + " %";
        setButtonText(name, fillIn(tr("Seat {number}"), "number", std::to_string(seat + 1)) + handicap + "\n" +
                                tr(seatChoiceLabel(choice)));
        if (auto field = Quarnel::Game::getInstance().gui.get<bgui::TextField>(nameFieldOf(seat)))
        {
            const std::string& given = NextMatch::getInstance().getNames()[static_cast<std::size_t>(seat)];
            const std::basic_string<sf::Uint8> typed = field->getText().toUtf8();
            // The field keeps what is being typed (say, a space between two words).
            if (ShownText::oneLine(std::string(typed.begin(), typed.end()), PlayerName::maxCharacters) != given)
                field->setText(sf::String::fromUtf8(given.begin(), given.end()));
            // An empty field shows the name the seat goes by without one.
            const std::string unnamed =
                choice == SeatChoice::Off ? std::string() : PlayerName::shown(PlayerName::recorded(choice, seat, ""), seat);
            field->setHint(sf::String::fromUtf8(unnamed.begin(), unnamed.end()));
        }
        // A seat in play wears its ball's colour as its rim; an empty one is greyed. The
        // seats share their look in the widget file, so each gets its own copy first.
        if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name))
        {
            const bool on = choice != SeatChoice::Off;
            auto look = button->getRenderer()->clone();
            look->setColor("BorderColor", on ? playerColour(seat) : offSeatGrey);
            look->setColor("TextColor", on ? seatText : offSeatGrey);
            button->setRenderer(look);
        }
    }
}

void PlayPanel::startWithSeats()
{
    NextMatch& next = NextMatch::getInstance();
    if (seatsOn(next.getSeats()) == 0)
    {
        handlers.notify(tr("Every seat is off: choose at least one player to start a match"));
        return;
    }
    // A quick play plays the map maker's map, whatever the picker shows; a refused one is
    // told by the playing screen, which sends the player back here.
    if (next.playQuickPlay())
    {
        next.getTour().clear();
        handlers.notify("");
        AskedMatch::getInstance().ask(std::make_unique<LocalDriver>());
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
        return;
    }
    // The choice becomes the course of this match and of its rematches.
    std::string course = next.getCourseChoice();
    if (course == NextMatch::randomCourse)
        course = courses ? courses->pickRandom(randomNumbers) : std::string();
    else if (course.empty())
        course = CourseCatalog::shippedCourses.front(); // the first course, when none was ever chosen
    if (course.empty())
    {
        handlers.notify(fillIn(tr("No course in {folder} can be played yet, so the match cannot start"), "folder",
                               courses ? courses->getFolder() : std::string(tr("the course folder"))));
        return;
    }
    if (!refusalOf(course).empty())
    {
        handlers.notify(refusalOf(course));
        return;
    }
    const CourseCatalog::Course* chosen = courses ? courses->find(course) : nullptr;
    next.setCourseFolder(chosen ? chosen->folder : NextMatch::assetFolder);
    next.setCourseFile(chosen ? chosen->report.file : course);
    startTour(course);
    handlers.notify("");
    AskedMatch::getInstance().ask(std::make_unique<LocalDriver>());
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

bool PlayPanel::collectCourses()
{
    if (!courses)
        return false;
    const bool learned = courses->collect();
    if (!courses->drawNextPicture({CoursePicker::pictureWidth, CoursePicker::pictureHeight}) && !learned)
        return false;
    refreshCourses();
    return true;
}

} // namespace Birdivane
