/*
 * Puts together the settings of an online session and finds the catalogue's courses for it.
 * settingsFor wraps the lookups in callbacks that hold a pointer to the catalogue, so they see its
 * courses as they are when called, not as they were at the start. The callbacks find a course
 * through courseWith, which has readAll finish the reading before it compares names and content
 * hashes. A call can therefore wait for the worker and read files from disk.
 */
#include "game/menu/OnlineSetup.hpp"

#include "game/menu/CourseBundle.hpp"
#include "game/online/CourseDownloads.hpp"
#include "game/online/NetLimits.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedSeats.hpp"

#include <unistd.h>

#include <algorithm>

namespace Birdivane
{

SessionSettings OnlineSetup::settingsFor(CourseCatalog& courses, const std::string& host)
{
    SessionSettings settings;
    settings.version = BIRDIVANE_VERSION;
    settings.name = machineName();
    const std::vector<MatchRecord::Seat> seats = RecordedSeats::of(NextMatch::getInstance().getSeats(), NextMatch::getInstance().getNames());
    // Copies no more than both sides hold: with 3 recorded seats and room for 4, the fourth keeps
    // its default.
    std::copy_n(seats.begin(), std::min(seats.size(), settings.seats.size()), settings.seats.begin());
    CourseCatalog* catalogue = &courses;
    settings.hasCourse = [catalogue](const std::string& name, std::uint64_t hash) {
        return courseWith(*catalogue, name, hash) != nullptr;
    };
    settings.gatherCourse = [catalogue](const std::string& name, std::uint64_t hash, CourseFiles& files,
                                        std::string& fault) {
        const CourseCatalog::Course* course = courseWith(*catalogue, name, hash);
        if (!course)
        {
            fault = "the host no longer has it";
            return false;
        }
        return CourseBundle::gather(course->folder, course->report.file, files, fault);
    };
    settings.takesCourses = CourseDownloads::getInstance().taken();
    // Answers with the reason the course was not kept; an empty string means it was.
    settings.keepCourse = [catalogue, host](const std::string& name, std::uint64_t hash, const CourseFiles& files) {
        const std::string kept = CourseCatalog::keptFolder();
        if (kept.empty())
            return std::string("this machine has no folder to keep courses in");
        std::string map;
        const std::string refusal = CourseBundle::keep(kept, name, hash, host, files, map);
        if (!refusal.empty())
            return refusal;
        const std::string folder = kept + CourseBundle::folderFor(hash) + "/";
        // Drops everything up to the first slash: "abc/pond.txt" becomes "pond.txt". Without a
        // slash, npos + 1 wraps to 0 and the whole text stays.
        catalogue->add(folder, map.substr(map.find('/') + 1), host);
        return courseWith(*catalogue, name, hash) ? std::string() : std::string("it cannot be played here");
    };
    return settings;
}

void OnlineSetup::readAll(CourseCatalog& courses)
{
    if (!courses.isStarted())
        courses.start();
    const auto unread = [](const CourseCatalog::Course& course) { return !course.read; };
    if (std::any_of(courses.getCourses().begin(), courses.getCourses().end(), unread))
        courses.waitForAll();
}

// When two playable courses share the name, the first in the catalogue's order is returned;
// courseWith tells them apart.
const CourseCatalog::Course* OnlineSetup::courseNamed(CourseCatalog& courses, const std::string& name)
{
    readAll(courses);
    for (const CourseCatalog::Course& course : courses.getCourses())
        if (course.read && course.report.refusal.empty() && course.report.name == name)
            return &course;
    return nullptr;
}

const CourseCatalog::Course* OnlineSetup::courseWith(CourseCatalog& courses, const std::string& name,
                                                     std::uint64_t hash)
{
    readAll(courses);
    for (const CourseCatalog::Course& course : courses.getCourses())
    {
        std::uint64_t own = 0;
        // The hash is compared last, so only files whose name already matches are read for it. One
        // that cannot be read is passed over and the search goes on.
        if (course.read && course.report.refusal.empty() && course.report.name == name &&
            hashOf(courses, course, own) && own == hash)
            return &course;
    }
    return nullptr;
}

bool OnlineSetup::hashOf(const CourseCatalog& courses, const CourseCatalog::Course& course, std::uint64_t& hash)
{
    (void)courses;
    return ContentHash::ofFile(course.folder + course.report.file, hash);
}

std::string OnlineSetup::machineName()
{
    // The array starts zeroed and its last byte is never offered to gethostname, so a name cut at
    // 255 characters still ends in a zero.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "Birdivane";
    return std::string(name).substr(0, NetLimits::name);
}

} // namespace Birdivane
