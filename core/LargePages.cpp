#include "core/LargePages.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace Quarnel
{

std::string LargePages::tunablesToStartWith(const std::string& kernelMode, const char* tunables)
{
    // "always" already backs large blocks with huge pages; "never" gives none to anyone.
    if (kernelMode.find("[madvise]") == std::string::npos)
        return std::string();
    const std::string current = tunables ? tunables : "";
    // Set already: by this program's earlier start, or on purpose by the player (to 0, say).
    if (current.find(std::string(tunable) + "=") != std::string::npos)
        return std::string();
    const std::string asked = std::string(tunable) + "=1";
    return current.empty() ? asked : current + ":" + asked;
}

void LargePages::startAgainIfUseful(char** argv)
{
#ifdef __GLIBC__
    if (!argv || !argv[0])
        return;
    // Under valgrind a new start would leave the tool behind and run unwatched.
    const char* preloaded = std::getenv("LD_PRELOAD");
    if (preloaded && std::strstr(preloaded, "vgpreload"))
        return;
    std::ifstream modeFile("/sys/kernel/mm/transparent_hugepage/enabled");
    std::stringstream mode;
    mode << modeFile.rdbuf();
    const std::string wanted = tunablesToStartWith(mode.str(), std::getenv("GLIBC_TUNABLES"));
    if (wanted.empty())
        return;

    // The same environment with the tunables replaced.
    const std::string setting = "GLIBC_TUNABLES=" + wanted;
    std::vector<char*> environment;
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::strncmp(*entry, "GLIBC_TUNABLES=", 15) != 0)
            environment.push_back(*entry);
    environment.push_back(const_cast<char*>(setting.c_str()));
    environment.push_back(nullptr);
    // Started by its own file name, so the process is still called "birdivane" (started
    // through /proc/self/exe it would be called "exe").
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    execve(error ? "/proc/self/exe" : program.c_str(), argv, environment.data());
    // Only a failed start comes back here; the game runs on as it is.
#else
    (void)argv;
#endif
}

} // namespace Quarnel
