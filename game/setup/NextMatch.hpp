#pragma once

#include "game/replay/MatchRecord.hpp"
#include "game/setup/MatchOptions.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/setup/SeatChoice.hpp"
#include "game/setup/Tour.hpp"
#include "game/words/Words.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace Birdivane
{

// What the next match is: who plays each seat, on which course and by which rules. The play panel and
// the saved settings change it, the playing screen builds its match from it, and it
// outlives every screen, so a value read from the settings file before the screens exist
// is the one the menu shows and the match plays. A rematch plays it again.
class NextMatch
{
public:
    static NextMatch& getInstance();

    // The course choice that picks a playable course at random for each match started
    // from the menu.
    // The random choice as the settings file keeps it and, translated, as its card shows it.
    static inline const std::string randomCourse = N_("Random");

    // The rules the group chose (length, tour, collisions, speeds, handicaps); the match
    // is built from them.
    void setOptions(const MatchOptions& chosen) { options = chosen; }
    const MatchOptions& getOptions() const { return options; }

    // The tour being played, if any; the play panel starts it, the playing screen records
    // each course in it.
    Tour& getTour() { return tour; }
    const Tour& getTour() const { return tour; }

    // Starts the tour's first course again with no results (a rematch of the whole tour),
    // or nothing when no tour is on.
    void replayTour();

    // Moves the tour on to its next course and makes it the next match's; false on the last.
    bool nextTourCourse();

    // Who plays each seat; four people at first.
    void setSeats(const SeatChoices& choices) { seats = choices; }
    const SeatChoices& getSeats() const { return seats; }

    // The names the players gave the seats ("" where none); a computer's seat keeps its
    // name for when a person plays it again.
    void setNames(const SeatNames& given) { names = given; }
    const SeatNames& getNames() const { return names; }

    // That many people in the first seats and the other seats off; a count outside 0 to
    // 4 means four people.
    void setPlayerCount(int count);

    // How many seats are on.
    int getPlayerCount() const { return seatsOn(seats); }

    // The course file the next match is played on (relative to the course folder).
    void setCourseFile(const std::string& file) { courseFile = file; }
    const std::string& getCourseFile() const { return courseFile; }

    // The folder the course file and its pictures are read from, ending in a slash: the
    // game's asset folder, or a map maker's own for a quick play.
    void setCourseFolder(const std::string& folder) { courseFolder = folder; }
    const std::string& getCourseFolder() const { return courseFolder; }

    // The game's own asset folder, where the menu's courses are.
    static inline const std::string assetFolder = "../assets/";

    // A map maker's map the game was started on (--course): every match is played on it,
    // from the menu's Play too, so a refused map is tried again from there. The course
    // setting is left alone, so the saved choice is not changed by a quick play.
    void setQuickPlay(const std::string& folder, const std::string& file);
    bool isQuickPlay() const { return !quickPlayFile.empty(); }
    const std::string& getQuickPlayFolder() const { return quickPlayFolder; }
    const std::string& getQuickPlayFile() const { return quickPlayFile; }

    // Ends the quick play: the next match is the menu's again, from the game's asset folder.
    void endQuickPlay();

    // Makes the quick-play map the next match's course; false when there is none.
    bool playQuickPlay();

    // The player's course choice as the menu shows it: a course file, or randomCourse.
    // Starting a match from the menu turns it into the course file.
    void setCourseChoice(const std::string& choice) { courseChoice = choice; }
    const std::string& getCourseChoice() const { return courseChoice; }

    // The record of the last match played (or watched) to its end, for watching it again,
    // and the file it is kept in on the shelf of replays (empty when it is in none).
    void setLastRecord(std::shared_ptr<const MatchRecord> record, std::filesystem::path file = {})
    {
        lastRecord = std::move(record);
        lastRecordFile = std::move(file);
    }
    const std::shared_ptr<const MatchRecord>& getLastRecord() const { return lastRecord; }
    const std::filesystem::path& getLastRecordFile() const { return lastRecordFile; }

private:
    SeatChoices seats = peopleSeats(4);
    SeatNames names;
    std::shared_ptr<const MatchRecord> lastRecord;
    std::filesystem::path lastRecordFile;
    MatchOptions options;
    Tour tour;
    std::string courseFile = "grassmap.tmx";
    std::string courseChoice = "grassmap.tmx";
    std::string courseFolder = assetFolder;
    std::string quickPlayFolder;
    std::string quickPlayFile;
    std::string fileBeforeQuickPlay; // the menu's course file, back when the quick play ends
};

} // namespace Birdivane
