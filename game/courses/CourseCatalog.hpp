#pragma once

#include "game/courses/CourseReport.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Birdivane
{

// The courses found in the course folder when the game starts. Their files are read on
// a worker thread, one after the other, so a slow or huge map never holds up a frame:
// until its report arrives a course is listed by its file name as still being read.
// Pictures need the drawing context, so they are drawn on the frame loop's thread, at
// most one per call of drawNextPicture.
class CourseCatalog
{
public:
    // How one course file is read (the game's check; tests may slow it down).
    using Reader = std::function<CourseReport(const std::string& folder, const std::string& file)>;

    // One course as the menu lists it.
    struct Course
    {
        CourseReport report;
        std::string folder; // the asset folder its file is relative to, ending in a slash
        // Where it came from: "" for the game's folder, ownFolderOrigin for the player's
        // own, else the name of the host that sent it.
        std::string origin;
        bool read = false; // false while the worker has not reached it
        bool pictureTried = false;
        std::shared_ptr<sf::Texture> picture; // empty until drawn, or when it cannot be
    };

    // The folder the shipped courses live in, and where players put their own.
    static const std::string defaultFolder;

    // The courses the game ships, in the order they are listed.
    static const std::vector<std::string> shippedCourses;

    // The origin of a course from the player's own folder.
    static const std::string ownFolderOrigin;

    // The player's own course folder, where an installed game can write: "courses/" in
    // the user data folder (BIRDIVANE_DATA_DIR when set); "" when no place can be named.
    static std::string playerFolder();

    // Where courses received from hosts are kept, one folder each, below the player's.
    static std::string keptFolder();

    // The note beside a kept course naming its map file and the host it came from.
    static const std::string keptNote;

    // Reads the note of a kept course's folder (ending in a slash); false when there is no
    // readable note or it names no plain map path.
    static bool readKeptNote(const std::string& folder, std::string& mapFile, std::string& from);

    // The shipped courses found in the folder in their order ("grassmap.tmx", the first
    // course, leads), then the player's ".tmx" files by name.
    static std::vector<std::string> findCourseFiles(const std::string& folder);

    // An empty catalog; start() finds the courses.
    CourseCatalog() = default;

    // Tells the worker to stop after the file it is reading, and waits for it.
    ~CourseCatalog();

    CourseCatalog(const CourseCatalog&) = delete;
    CourseCatalog& operator=(const CourseCatalog&) = delete;

    // Lists the course files of the folder, then the player's own (".tmx" files directly in
    // `ownFolder`, then the courses kept below it from hosts), and starts reading them on a
    // worker thread. Without a reader the game's own check is used.
    void start(const std::string& folder = defaultFolder, Reader reader = nullptr,
               const std::string& ownFolder = playerFolder());

    // Reads one more course now (one just received) and lists it after the others; its
    // picture is drawn like the others'.
    void add(const std::string& folder, const std::string& file, const std::string& origin);

    // The name a course is chosen by: its file for the game's folder, else its folder and file.
    std::string choiceOf(const Course& course) const;

    // Whether start() has run.
    bool isStarted() const { return started; }

    // Waits until the worker has read every course, then takes the reports in (for tools
    // and tests that need the whole list; the menu never waits).
    void waitForAll();

    // Takes in the reports the worker has finished; true when any arrived.
    bool collect();

    // Draws the picture of one course that has none yet; true when it tried one.
    bool drawNextPicture(sf::Vector2u size);

    // The courses in listing order: those that can be played (or are still being read) in
    // the folder's order, then the refused ones in the same order.
    const std::vector<Course>& getCourses() const { return courses; }

    // The course of that choice (see choiceOf), or null.
    const Course* find(const std::string& choice) const;

    // A course the game can play, picked at random (only among courses already read), by
    // its choice; "" when there is none.
    std::string pickRandom(std::mt19937& random) const;

    // The folder the courses are read from.
    const std::string& getFolder() const { return folder; }

private:
    struct Shared;

    std::string folder = defaultFolder;
    std::vector<Course> courses;
    std::shared_ptr<Shared> shared;
    Reader reader;
    std::thread worker;
    bool started = false;
};

} // namespace Birdivane
