/*
 * Checks the choice of tunables for a new start twice: as a function of two texts, and by running
 * a probe program whose whole output is compared. The second test first asks that function about
 * this machine's own kernel mode, and is skipped when the answer is empty because no new start
 * would happen.
 */
#include "core/LargePages.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using Quarnel::LargePages;

struct TunablesCase
{
    const char* name;
    // Text in the form of the kernel's own file, where brackets mark the mode in force.
    const char* kernelMode;
    const char* tunables; // null: none in the environment
    const char* expected; // empty: no new start
};

const TunablesCase tunablesCases[] = {
    {"madvise mode, none set", "always [madvise] never\n", nullptr, "glibc.malloc.hugetlb=1"},
    {"madvise mode, empty value", "always [madvise] never\n", "", "glibc.malloc.hugetlb=1"},
    {"others kept", "always [madvise] never\n", "glibc.malloc.arena_max=2",
     "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
    {"already asked: no second start", "always [madvise] never\n", "glibc.malloc.hugetlb=1", ""},
    {"player said no", "always [madvise] never\n", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", ""},
    {"kernel gives them to all", "[always] madvise never\n", nullptr, ""},
    {"kernel gives none", "always madvise [never]\n", nullptr, ""},
    {"mode unreadable", "", nullptr, ""},
};

TEST(LargePagesTest, StartsAgainOnlyWhenTheTunableChangesSomething)
{
    for (const TunablesCase& c : tunablesCases)
        EXPECT_EQ(LargePages::tunablesToStartWith(c.kernelMode, c.tunables), c.expected) << c.name;
}

// A file that cannot be opened gives empty text, which the table above expects to mean no new
// start.
std::string kernelMode()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // The output is read to its end before the pipe is closed. The exit code joins the text, so a
    // probe stopped by its loop guard shows as "status=3" in the comparison.
    const int status = pclose(pipe);
    return output + "status=" + std::to_string(WEXITSTATUS(status)) + "\n";
}

// The whole start on this machine: once again at most, under its own name, with the
// tunable set and the environment's other tunables kept; never when it is set already.
TEST(LargePagesTest, TheProgramStartsAgainOnceWithTheTunable)
{
    if (LargePages::tunablesToStartWith(kernelMode(), nullptr).empty())
        GTEST_SKIP() << "this kernel gives huge pages to all memory or to none";
    const std::string probe = LARGE_PAGES_PROBE;
    // The system keeps the first 15 characters of a program's file name.
    const std::string name = "name=" + std::filesystem::path(probe).filename().string().substr(0, 15) + "\n";
    // Both variables are cleared so the caller's environment cannot change the count. Two "start"
    // lines mean one new start.
    EXPECT_EQ(run("env -u GLIBC_TUNABLES -u LARGE_PAGES_PROBE_STARTS " + probe),
              "start\nstart\ntunables=glibc.malloc.hugetlb=1\n" + name + "status=0\n");
    EXPECT_EQ(run("env -u LARGE_PAGES_PROBE_STARTS GLIBC_TUNABLES=glibc.malloc.arena_max=4 " + probe),
              "start\nstart\ntunables=glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1\n" + name + "status=0\n");
    // A value of 0 is a choice already made, so a single "start" line is expected and the 0 stays.
    EXPECT_EQ(run("env -u LARGE_PAGES_PROBE_STARTS GLIBC_TUNABLES=glibc.malloc.hugetlb=0 " + probe),
              "start\ntunables=glibc.malloc.hugetlb=0\n" + name + "status=0\n");
}

} // namespace
