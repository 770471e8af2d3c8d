#include "game/menu/OnlineSetup.hpp"

#include "game/online/NetLimits.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedSeats.hpp"

#include <unistd.h>

#include <algorithm>

namespace Birdivane
{

SessionSettings OnlineSetup::settingsFor(CourseCatalog& courses)
{
    SessionSettings settings;
    settings.version = BIRDIVANE_VERSION;
    settings.name = machineName();
    const std::vector<MatchRecord::Seat> seats = RecordedSeats::of(NextMatch::getInstance().getSeats(), NextMatch::getInstance().getNames());
    std::copy_n(seats.begin(), std::min(seats.size(), settings.seats.size()), settings.seats.begin());
    CourseCatalog* catalogue = &courses;
    settings.hasCourse = [catalogue](const std::string& name, std::uint64_t hash) {
        const CourseCatalog::Course* course = courseNamed(*catalogue, name);
        std::uint64_t own = 0;
        return course && hashOf(*catalogue, *course, own) && own == hash;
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

const CourseCatalog::Course* OnlineSetup::courseNamed(CourseCatalog& courses, const std::string& name)
{
    readAll(courses);
    for (const CourseCatalog::Course& course : courses.getCourses())
        if (course.read && course.report.refusal.empty() && course.report.name == name)
            return &course;
    return nullptr;
}

bool OnlineSetup::hashOf(const CourseCatalog& courses, const CourseCatalog::Course& course, std::uint64_t& hash)
{
    return ContentHash::ofFile(courses.getFolder() + course.report.file, hash);
}

std::string OnlineSetup::machineName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "Birdivane";
    return std::string(name).substr(0, NetLimits::name);
}

} // namespace Birdivane
