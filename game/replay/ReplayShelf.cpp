#include "game/replay/ReplayShelf.hpp"

#include "game/replay/ReplayFile.hpp"

#include "gui/OutsideFile.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <system_error>

#include <unistd.h>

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

// Whether a file name is one the shelf gives: the start time, the course's name made of
// letters, digits and dashes, maybe a number, and ".replay".
bool isShelfName(const std::string& name)
{
    const std::string ending = ".replay";
    const std::size_t stamp = 15; // YYYYMMDD-HHMMSS
    if (name.size() < stamp + 2 + ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        return false;
    for (std::size_t i = 0; i < stamp; ++i)
        if (i == 8 ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    if (name[stamp] != '-')
        return false;
    for (std::size_t i = stamp + 1; i < name.size() - ending.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '-')
            return false;
    return true;
}

// Whether the game wrote this file: a name the shelf gives and a replay's first bytes. Only
// such files are counted among the latest and dropped; anything else a player puts in the
// folder is left alone.
bool isOwnReplay(const std::filesystem::path& path)
{
    if (!isShelfName(path.filename().string()))
        return false;
    std::string start;
    std::string fault;
    return bgui::OutsideFile::readStart(path.string(), ReplayFile::largestFile, ReplayFile::headerSize, start, fault) &&
           ReplayFile::hasReplayHeader(start);
}

// Moves `from` to `to` unless `to` is taken; false with errno's fault when it cannot. A
// hard link is made and the old name removed, so a file that appears meanwhile is never
// overwritten.
bool moveWithoutOverwriting(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    if (::link(from.c_str(), to.c_str()) == 0)
    {
        std::filesystem::remove(from, error);
        return !error;
    }
    if (errno == EEXIST)
    {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    // A file system without hard links: looked at, then moved.
    if (std::filesystem::exists(to, error))
    {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    std::filesystem::rename(from, to, error);
    return !error;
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
    std::vector<std::filesystem::path> own = replaysIn(folder);
    own.erase(std::remove_if(own.begin(), own.end(), [](const auto& file) { return !isOwnReplay(file); }), own.end());
    for (std::size_t i = latestCount; i < own.size(); ++i)
        std::filesystem::remove(own[i], error);
    return true;
}

bool ReplayShelf::keep(const std::filesystem::path& replay, std::string& fault) const
{
    std::error_code error;
    std::filesystem::create_directories(keptFolder(), error);
    // A kept replay of the same name (a friend's, or one kept before) is never overwritten:
    // this one takes the next free number.
    const std::string stem = replay.stem().string();
    const std::string ending = replay.extension().string();
    for (int n = 1; !error && n < 1000; ++n)
    {
        const std::filesystem::path to =
            keptFolder() / (n == 1 ? replay.filename().string() : stem + "-k" + std::to_string(n) + ending);
        if (moveWithoutOverwriting(replay, to, error))
            return true;
        if (error == std::errc::file_exists)
            error.clear();
        else
            break;
    }
    if (!error)
        error = std::make_error_code(std::errc::file_exists);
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
