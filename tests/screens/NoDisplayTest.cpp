// Started where no display can be opened (none named, or one nobody serves), the real
// game says so in one line and ends with status 1: no crash, no core file.
#include "RealGame.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

// Puts DISPLAY back as it was when it goes.
class DisplayVariable
{
public:
    DisplayVariable() : wasSet(std::getenv("DISPLAY") != nullptr), value(wasSet ? std::getenv("DISPLAY") : "") {}
    ~DisplayVariable() { set(wasSet ? value.c_str() : nullptr); }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

    static void set(const char* display)
    {
        if (display)
            ::setenv("DISPLAY", display, 1);
        else
            ::unsetenv("DISPLAY");
    }

private:
    bool wasSet;
    std::string value;
};

} // namespace

TEST(NoDisplay, TheGameSaysNoDisplayCouldBeOpenedAndExitsWithStatusOne)
{
    // Should the game still abort, no core file is left behind by the test.
    const rlimit noCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    struct Case
    {
        const char* display; // nullptr: not set at all
        const char* named;   // how the message names it
    };
    const Case cases[] = {
        {nullptr, "DISPLAY is not set"},
        {":999", "DISPLAY is \":999\""},
    };
    const DisplayVariable restore;
    const std::filesystem::path errorFile =
        std::filesystem::temp_directory_path() / ("birdivane-no-display-" + std::to_string(::getpid()) + ".txt");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        DisplayVariable::set(c.display);
        int status = -1;
        {
            RealGame game(std::string(BIRDIVANE_BUILD_DIR) + "/birdivane", std::string(BIRDIVANE_SOURCE_DIR) + "/tests",
                          errorFile.string());
            status = game.waitForExit();
        }
        std::ifstream in(errorFile);
        std::ostringstream said;
        said << in.rdbuf();
        EXPECT_EQ(status, 1) << "-1 means it was killed by a signal (an abort) or never ended\n" << said.str();
        EXPECT_EQ(said.str(), std::string("Birdivane cannot start: no display could be opened (") + c.named +
                                  "); run it on a desktop, or set DISPLAY to a running X server\n");
    }
    std::filesystem::remove(errorFile);
}
