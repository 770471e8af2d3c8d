// Linked into every test program: before any test runs, the settings folder and the data
// folder (kept replays) are pointed into a fresh temporary folder of this process, so no
// test (nor a game it starts) ever reads or writes the user's own. The folder is removed
// at the end. No test (nor a game it starts) asks the network's router to forward a port
// either: only a test that names its own stand-in gateway talks to one.
#include "core/SettingsFolder.hpp"
#include "core/UserDataFolder.hpp"
#include "game/online/RouterSettings.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

class PrivateSettingsFolder
{
public:
    PrivateSettingsFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "birdivane-settings-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        else
            // No temporary folder: point at a path that cannot be made rather than at home.
            pattern = "/proc/birdivane-settings";
        ::setenv(Quarnel::SettingsFolder::overrideVariable, pattern.c_str(), 1);
        ::setenv(Quarnel::UserDataFolder::overrideVariable, (pattern + "/data").c_str(), 1);
        ::setenv(Birdivane::RouterSettings::testVariable, "none", 0);
    }

    ~PrivateSettingsFolder()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
};

const PrivateSettingsFolder privateSettingsFolder;

} // namespace
