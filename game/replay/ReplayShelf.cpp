#include "game/replay/ReplayShelf.hpp"

#include "game/replay/ReplayFile.hpp"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace Birdivane
{

namespace
{

// The replays in a folder, newest first: their names begin with the time they were played.
std::vector<std::filesystem::path> replaysIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->is_regular_file(error) && entry->path().extension() == ".replay")
            found.push_back(entry->path());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return found;
}

} // namespace

std::string ReplayShelf::fileName(const MatchRecord& record)
{
    const std::time_t when = static_cast<std::time_t>(record.playedAt);
    std::tm utc{};
    char stamp[32] = "00000000-000000";
    if (::gmtime_r(&when, &utc))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // The course's own name, kept to letters, digits and dashes so any file system takes it.
    std::string course = std::filesystem::path(record.course).stem().string();
    for (char& c : course)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    if (course.size() > 40)
        course.resize(40);
    return std::string(stamp) + "-" + (course.empty() ? "course" : course) + ".replay";
}

bool ReplayShelf::put(const MatchRecord& record, std::string& fault, std::filesystem::path* savedPath) const
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        fault = folder.string() + ": cannot be made: " + error.message();
        return false;
    }
    const std::string name = fileName(record);
    std::filesystem::path path = folder / name;
    // Two matches started in one second on one course get a number to tell them apart.
    for (int n = 2; std::filesystem::exists(path, error) && n < 100; ++n)
        path = folder / (std::filesystem::path(name).stem().string() + "-" + std::to_string(n) + ".replay");
    if (!ReplayFile::save(path.string(), record, fault))
        return false;
    if (savedPath)
        *savedPath = path;
    const std::vector<std::filesystem::path> all = replaysIn(folder);
    for (std::size_t i = latestCount; i < all.size(); ++i)
        std::filesystem::remove(all[i], error);
    return true;
}

bool ReplayShelf::keep(const std::filesystem::path& replay, std::string& fault) const
{
    std::error_code error;
    std::filesystem::create_directories(keptFolder(), error);
    if (!error)
        std::filesystem::rename(replay, keptFolder() / replay.filename(), error);
    if (error)
    {
        fault = replay.string() + ": cannot be kept: " + error.message();
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> ReplayShelf::latest() const
{
    return replaysIn(folder);
}

std::vector<std::filesystem::path> ReplayShelf::kept() const
{
    return replaysIn(keptFolder());
}

} // namespace Birdivane
