/*
 * Lists course maps from the asset folder and the player's own folder, and has a worker thread
 * read them in list order. start() fills the list and launches the worker, which puts finished
 * reports into Shared under its mutex; collect() then moves them into the list, matched by their
 * choice string. The worker works on its own copies and never touches the course list, so the list
 * needs no lock. The destructor raises the stop sign and joins the worker.
 */
#include "game/courses/CourseCatalog.hpp"

#include "game/setup/CourseSearch.hpp"
#include "gui/OutsideFile.hpp"
#include "game/words/ShownText.hpp"

#include "game/courses/CourseReading.hpp"
#include "game/courses/CourseThumbnail.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <sstream>

namespace Birdivane
{

namespace
{
const std::string coursesSubfolder = "courses/";

// Where a file stands among the shipped courses; the player's come after them all.
std::size_t shippedRank(const std::string& file)
{
    // A file that is not listed gets the list's size as its rank, here 4, one behind the last
    // shipped course at 3.
    const auto& shipped = CourseCatalog::shippedCourses;
    return static_cast<std::size_t>(std::find(shipped.begin(), shipped.end(), file) - shipped.begin());
}

// A course that is still unread does not count as refused, so it keeps its place until its report
// arrives.
bool refused(const CourseCatalog::Course& course)
{
    return course.read && !course.report.refusal.empty();
}
} // namespace

const std::vector<std::string> CourseCatalog::shippedCourses = {"grassmap.tmx", "courses/seaside.tmx",
                                                                "courses/town.tmx", "courses/winter.tmx"};

// What the worker hands over: the reports it has finished, and the sign to stop.
struct CourseCatalog::Shared
{
    // Guards finished only; stop is atomic, so it is set and read without the lock.
    std::mutex mutex;
    std::vector<std::pair<std::string, CourseReport>> finished; // by the course's choice
    std::atomic<bool> stop{false};
};

const std::string CourseCatalog::defaultFolder = "../assets/";
const std::string CourseCatalog::ownFolderOrigin = "own";
const std::string CourseCatalog::keptNote = "course.txt";

bool CourseCatalog::readKeptNote(const std::string& folder, std::string& mapFile, std::string& from)
{
    // The longest note read back: two short lines.
    constexpr std::uint64_t longestNote = 4096;
    std::string text;
    std::string fault;
    // A failed read leaves both outputs untouched, while a rejected name has already overwritten
    // them, so callers must go by the returned value.
    if (!bgui::OutsideFile::read(folder + keptNote, longestNote, text, fault))
        return false;
    std::istringstream lines(text);
    std::getline(lines, mapFile);
    std::getline(lines, from);
    from = ShownText::oneLine(from, 60);
    // The note was written by this game, yet a file on disk is read as any outside file:
    // it may only name a map inside its own folder.
    const bool plain = !mapFile.empty() && mapFile.front() != '/' && mapFile.find("..") == std::string::npos &&
                       std::filesystem::path(mapFile).extension() == ".tmx";
    // "map.tmx" and "sub/map.tmx" pass, while "/map.tmx", "../map.tmx" and even "a..b.tmx" do not.
    return plain;
}

std::string CourseCatalog::playerFolder()
{
    return CourseSearch::playerCourses();
}

std::string CourseCatalog::keptFolder()
{
    const std::string own = playerFolder();
    // An empty player folder stays empty; adding the subfolder would turn it into a path relative
    // to the working directory.
    return own.empty() ? own : own + "received/";
}

namespace
{
// The ".tmx" files directly in a folder, by name.
std::vector<std::string> mapsIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // With the error code given, a folder that is missing or can't be opened ends the loop instead
    // of throwing, and the list stays empty.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        std::error_code kindError;
        if (entry->path().extension() == ".tmx" && entry->is_regular_file(kindError))
            files.push_back(entry->path().filename().string());
    }
    // Directory iteration has no set order, so sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The kept courses below `kept`: each folder's note names its map and its host.
struct Kept
{
    std::string folder;
    std::string file;
    std::string from;
};

std::vector<Kept> keptIn(const std::string& kept)
{
    std::vector<Kept> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(kept, error), end; !error && entry != end; entry.increment(error))
    {
        std::error_code kindError;
        const std::string name = entry->path().filename().string();
        if (name.empty() || name[0] == '.' || !entry->is_directory(kindError))
            continue;
        Kept course{kept + name + "/", "", ""};
        // A folder whose note can't be read or names no acceptable map is left out.
        if (CourseCatalog::readKeptNote(course.folder, course.file, course.from))
            found.push_back(course);
    }
    std::sort(found.begin(), found.end(), [](const Kept& a, const Kept& b) { return a.folder < b.folder; });
    return found;
}
} // namespace

std::vector<std::string> CourseCatalog::findCourseFiles(const std::string& folder)
{
    // The first course lies in the asset folder itself; the shipped courses and any a
    // player adds lie in its courses/ folder. Names are relative to the asset folder.
    std::vector<std::string> files;
    // The subfolder stays in front of the name, because shippedRank() compares with entries such
    // as "courses/town.tmx".
    for (const std::string& sub : {std::string(), coursesSubfolder})
    {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder + sub, error), end; !error && entry != end;
             entry.increment(error))
        {
            const std::filesystem::path& path = entry->path();
            std::error_code kindError;
            if (path.extension() == ".tmx" && entry->is_regular_file(kindError))
                files.push_back(sub + path.filename().string());
        }
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        // Files outside the shipped list share one rank, so among themselves they are ordered by
        // name.
        const std::size_t rankA = shippedRank(a);
        const std::size_t rankB = shippedRank(b);
        return rankA != rankB ? rankA < rankB : a < b;
    });
    return files;
}

CourseCatalog::~CourseCatalog()
{
    // Without a start() there is no shared state and nothing to join. The worker looks at the sign
    // only between courses, so the join may wait for the one being read.
    if (shared)
        shared->stop = true;
    if (worker.joinable())
        worker.join();
}

void CourseCatalog::start(const std::string& courseFolder, Reader reader, const std::string& ownFolder)
{
    // A second call must not get through: assigning to a std::thread that is still joinable ends
    // the program.
    if (started)
        return;
    started = true;
    folder = courseFolder;
    if (!reader)
        reader = &checkCourse;
    // Kept so that add() reads later courses with the same reader.
    this->reader = reader;

    // Each entry begins unread with its file name as its shown name. The file must be set here
    // because choiceOf() needs it to match the report later.
    const auto list = [this](const std::string& in, const std::string& file, const std::string& origin) {
        Course course;
        course.folder = in;
        course.origin = origin;
        course.report.file = file;
        course.report.name = ShownText::oneLine(file, 60);
        courses.push_back(course);
    };
    for (const std::string& file : findCourseFiles(folder))
        list(folder, file, "");
    // The player's own courses come after the shipped ones, then those hosts sent.
    if (!ownFolder.empty() && ownFolder != folder)
    {
        for (const std::string& file : mapsIn(ownFolder))
            list(ownFolder, file, ownFolderOrigin);
        for (const Kept& kept : keptIn(ownFolder + "received/"))
            list(kept.folder, kept.file, kept.from);
    }
    // The worker gets a copy of the places, since collect() and add() may reorder or extend the
    // courses while it runs.
    std::vector<std::pair<std::string, std::string>> places;
    for (const Course& course : courses)
        places.emplace_back(course.folder, course.report.file);

    shared = std::make_shared<Shared>();
    worker = std::thread([state = shared, reader, places, main = folder] {
        for (const auto& place : places)
        {
            if (state->stop)
                return;
            // Reading happens before the lock is taken, so collect() waits at most for a hand-over
            // and not for a whole course.
            CourseReport report = reader(place.first, place.second);
            // This must spell the choice just as choiceOf() does, or collect() finds no course for
            // the report. A map in the main folder is "grassmap.tmx"; one from elsewhere has its
            // folder in front.
            const std::string choice = place.first == main ? place.second : place.first + place.second;
            std::lock_guard<std::mutex> lock(state->mutex);
            state->finished.emplace_back(choice, std::move(report));
        }
    });
}

void CourseCatalog::add(const std::string& in, const std::string& file, const std::string& origin)
{
    Course course;
    course.folder = in;
    course.origin = origin;
    // Reads on the calling thread, so the course is complete on return; before start() has set a
    // reader, checkCourse is used.
    course.report = (reader ? reader : Reader(&checkCourse))(in, file);
    course.read = true;
    const std::string choice = choiceOf(course);
    for (Course& known : courses)
        if (choiceOf(known) == choice)
        {
            // The same choice added twice replaces the whole entry instead of listing the course
            // again.
            known = course;
            return;
        }
    courses.push_back(course);
}

std::string CourseCatalog::choiceOf(const Course& course) const
{
    return course.folder == folder ? course.report.file : course.folder + course.report.file;
}

void CourseCatalog::waitForAll()
{
    // After the join no more reports can arrive, so the one collect() takes in all that are left.
    if (worker.joinable())
        worker.join();
    collect();
}

bool CourseCatalog::collect()
{
    if (!shared)
        return false;
    std::vector<std::pair<std::string, CourseReport>> arrived;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // Swapping empties the shared list in one short hold of the lock; the matching below runs
        // without it.
        arrived.swap(shared->finished);
    }
    for (auto& report : arrived)
        for (Course& course : courses)
            if (choiceOf(course) == report.first)
            {
                // choiceOf() uses the report's file name, so a reader has to return the name it
                // was given, or the course's choice changes here.
                course.report = std::move(report.second);
                course.read = true;
                break;
            }
    // A refused course moves behind every playable one, keeping the folder's order.
    std::stable_sort(courses.begin(), courses.end(),
                     [](const Course& a, const Course& b) { return !refused(a) && refused(b); });
    return !arrived.empty();
}

bool CourseCatalog::drawNextPicture(sf::Vector2u size)
{
    for (Course& course : courses)
        if (course.read && !course.pictureTried)
        {
            // Marked before drawing, so each course gets one attempt, whatever comes of it.
            // Drawing one picture per call lets the caller spread the work.
            course.pictureTried = true;
            course.picture = renderCourseThumbnail(course.folder, course.report, size);
            return true;
        }
    return false;
}

// The pointer leads into the list itself, so don't keep it across collect() or add(), which may
// move or replace entries.
const CourseCatalog::Course* CourseCatalog::find(const std::string& choice) const
{
    for (const Course& course : courses)
        if (choiceOf(course) == choice)
            return &course;
    return nullptr;
}

std::string CourseCatalog::pickRandom(std::mt19937& random) const
{
    std::vector<const Course*> playable;
    for (const Course& course : courses)
        if (course.read && course.report.refusal.empty())
            playable.push_back(&course);
    // Nothing read yet, or everything refused, gives an empty choice. It also keeps size() - 1
    // below from wrapping round at zero.
    if (playable.empty())
        return "";
    std::uniform_int_distribution<std::size_t> pick(0, playable.size() - 1);
    return choiceOf(*playable[pick(random)]);
}

} // namespace Birdivane
