#include "game/courses/CourseCatalog.hpp"

#include "game/words/ShownText.hpp"

#include "game/courses/CourseReading.hpp"
#include "game/courses/CourseThumbnail.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

namespace Birdivane
{

namespace
{
const std::string coursesSubfolder = "courses/";

// Where a file stands among the shipped courses; the player's come after them all.
std::size_t shippedRank(const std::string& file)
{
    const auto& shipped = CourseCatalog::shippedCourses;
    return static_cast<std::size_t>(std::find(shipped.begin(), shipped.end(), file) - shipped.begin());
}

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
    std::mutex mutex;
    std::vector<CourseReport> finished;
    std::atomic<bool> stop{false};
};

const std::string CourseCatalog::defaultFolder = "../assets/";

std::vector<std::string> CourseCatalog::findCourseFiles(const std::string& folder)
{
    // The first course lies in the asset folder itself; the shipped courses and any a
    // player adds lie in its courses/ folder. Names are relative to the asset folder.
    std::vector<std::string> files;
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
        const std::size_t rankA = shippedRank(a);
        const std::size_t rankB = shippedRank(b);
        return rankA != rankB ? rankA < rankB : a < b;
    });
    return files;
}

CourseCatalog::~CourseCatalog()
{
    if (shared)
        shared->stop = true;
    if (worker.joinable())
        worker.join();
}

void CourseCatalog::start(const std::string& courseFolder, Reader reader)
{
    if (started)
        return;
    started = true;
    folder = courseFolder;
    if (!reader)
        reader = &checkCourse;

    std::vector<std::string> files = findCourseFiles(folder);
    for (const std::string& file : files)
    {
        Course course;
        course.report.file = file;
        course.report.name = ShownText::oneLine(file, 60);
        courses.push_back(course);
    }

    shared = std::make_shared<Shared>();
    worker = std::thread([state = shared, reader, folder = folder, files] {
        for (const std::string& file : files)
        {
            if (state->stop)
                return;
            CourseReport report = reader(folder, file);
            std::lock_guard<std::mutex> lock(state->mutex);
            state->finished.push_back(std::move(report));
        }
    });
}

void CourseCatalog::waitForAll()
{
    if (worker.joinable())
        worker.join();
    collect();
}

bool CourseCatalog::collect()
{
    if (!shared)
        return false;
    std::vector<CourseReport> arrived;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        arrived.swap(shared->finished);
    }
    for (CourseReport& report : arrived)
        for (Course& course : courses)
            if (course.report.file == report.file)
            {
                course.report = std::move(report);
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
            course.pictureTried = true;
            course.picture = renderCourseThumbnail(folder, course.report, size);
            return true;
        }
    return false;
}

const CourseCatalog::Course* CourseCatalog::find(const std::string& file) const
{
    for (const Course& course : courses)
        if (course.report.file == file)
            return &course;
    return nullptr;
}

std::string CourseCatalog::pickRandom(std::mt19937& random) const
{
    std::vector<const Course*> playable;
    for (const Course& course : courses)
        if (course.read && course.report.refusal.empty())
            playable.push_back(&course);
    if (playable.empty())
        return "";
    std::uniform_int_distribution<std::size_t> pick(0, playable.size() - 1);
    return playable[pick(random)]->report.file;
}

} // namespace Birdivane
