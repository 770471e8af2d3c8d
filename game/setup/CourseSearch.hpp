#pragma once

#include "core/UserDataFolder.hpp"

#include <filesystem>
#include <string>

namespace Birdivane
{

// Where a replay's course is looked for: only folders the player chose, never one a replay
// names. Each folder ends in a slash; an empty one is not searched.
struct CourseSearch
{
    std::string courseFolder;    // the game's course folder (its courses/ folder is searched too)
    std::string besideReplay;    // the folder the replay file lies in
    std::string quickPlayFolder; // the folder of the map this game quick-plays
    // The player's own course folder; the courses kept from hosts below its received/
    // folder are searched too.
    std::string ownFolder;

    // The player's own course folder, where an installed game can write: "courses/" in the
    // user data folder (BIRDIVANE_DATA_DIR when set); "" when no place can be named.
    static std::string playerCourses()
    {
        const std::filesystem::path data = Quarnel::UserDataFolder::find();
        return data.empty() ? std::string() : (data / "courses").string() + "/";
    }

    // The folder `file` lies in, ending in a slash ("./" for a bare file name).
    static std::string folderOf(const std::filesystem::path& file)
    {
        const std::filesystem::path folder = file.parent_path();
        return folder.empty() ? "./" : folder.string() + "/";
    }
};

} // namespace Birdivane
