/*
 * A due poll compares three looks at the file: the new one, the one before and the one last told,
 * and reports only when the new one equals the second but not the third.
 */
#include "game/setup/CourseWatch.hpp"

namespace Birdivane
{

CourseWatch::CourseWatch(std::string path) : path(std::move(path))
{
    told = look();
    previous = told;
}

CourseWatch::Look CourseWatch::look() const
{
    Look seen;
    std::error_code error;
    seen.modified = std::filesystem::last_write_time(path, error);
    // Drops whatever was read so far, so every failed look compares equal to the next.
    if (error)
        return {};
    seen.size = std::filesystem::file_size(path, error);
    if (error)
        return {};
    seen.present = true;
    return seen;
}

bool CourseWatch::advance(float seconds)
{
    sincePoll += seconds;
    if (sincePoll < pollSeconds)
        return false;
    // Starting from zero, not from the remainder, makes one long frame count as one poll.
    sincePoll = 0.f;
    const Look now = look();
    // Still being written: wait for a poll that sees it unchanged.
    const bool settled = now == previous;
    previous = now;
    if (!settled || now == told)
        return false;
    told = now;
    return true;
}

} // namespace Birdivane
