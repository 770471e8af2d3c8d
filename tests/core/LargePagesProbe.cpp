// Starts as the game does, then says how it was started: one "start" line per run of
// main, the C library's tunables it ended with and the name it runs under. A start that began again too often
// stops with status 3, so a loop fails the test instead of hanging it.
#include "core/LargePages.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int, char** argv)
{
    const char* before = std::getenv("LARGE_PAGES_PROBE_STARTS");
    const int starts = (before ? std::atoi(before) : 0) + 1;
    if (starts > 3)
        return 3;
    setenv("LARGE_PAGES_PROBE_STARTS", std::to_string(starts).c_str(), 1);
    std::printf("start\n");
    std::fflush(stdout);
    Quarnel::LargePages::startAgainIfUseful(argv);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables=%s\n", tunables ? tunables : "");
    // The name the system lists the process under.
    std::ifstream nameFile("/proc/self/comm");
    std::string name;
    std::getline(nameFile, name);
    std::printf("name=%s\n", name.c_str());
    return 0;
}
