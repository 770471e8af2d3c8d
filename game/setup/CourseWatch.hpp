#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Birdivane
{

// Watches a map file for a new save by polling its modification time and size, so a map
// maker's editor needs to know nothing of the game. An editor writes a file in several
// steps, so a change is told only once the file has looked the same on two polls in a row.
class CourseWatch
{
public:
    // How often the file is looked at, in seconds of game time.
    static constexpr float pollSeconds = 0.25f;

    // Watches the file at `path` (absolute: the game's working folder is not the player's),
    // taking it as it is now as seen.
    explicit CourseWatch(std::string path);

    // Moves the watch on by `seconds`; true once, when the file has changed since it was
    // last told (or first seen) and has then stayed the same for a poll. A file that is
    // gone or cannot be read counts as a change too, told once it stays so.
    bool advance(float seconds);

    // The watched file.
    const std::string& getPath() const { return path; }

private:
    struct Look
    {
        bool present = false;
        std::filesystem::file_time_type modified{};
        std::uintmax_t size = 0;
        bool operator==(const Look& other) const
        {
            return present == other.present && modified == other.modified && size == other.size;
        }
        bool operator!=(const Look& other) const { return !(*this == other); }
    };
    Look look() const;

    std::string path;
    Look told;     // the file as it was when last told (or first seen)
    Look previous; // the file at the last poll
    float sincePoll = 0.f;
};

} // namespace Birdivane
