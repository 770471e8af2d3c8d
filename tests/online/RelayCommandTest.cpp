// birdivane-netrelay as a player runs it by hand: its help, and a relay started in the
// background (its input closed) that keeps relaying until it is told to stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace
{

std::string readFile(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path scratch()
{
    std::string pattern = (fs::temp_directory_path() / "birdivane-relay-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

TEST(RelayCommand, HelpGoesToTheOutputWithTheUnitsAndDefaults)
{
    const fs::path folder = scratch();
    ASSERT_FALSE(folder.empty());
    const std::string command = std::string("'") + BIRDIVANE_NETRELAY + "' --help > '" + (folder / "out").string() +
                                "' 2> '" + (folder / "err").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string out = readFile(folder / "out");
    EXPECT_EQ(readFile(folder / "err"), "");
    for (const char* words : {"LISTEN_PORT", "TARGET_PORT", "fraction of datagrams lost, from 0 to 1", "0.05", "40",
                              "SIGTERM"})
        EXPECT_NE(out.find(words), std::string::npos) << words << " is missing from\n" << out;
    fs::remove_all(folder);
}

TEST(RelayCommand, AClosedInputDoesNotStopItButSigtermDoes)
{
    const fs::path folder = scratch();
    ASSERT_FALSE(folder.empty());
    const fs::path out = folder / "out";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::freopen("/dev/null", "r", stdin);
        std::freopen(out.c_str(), "w", stdout);
        ::execl(BIRDIVANE_NETRELAY, "birdivane-netrelay", "0", "47999", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    // Up within 30 s (the wait ends as it says so: a generous bound costs nothing, and a
    // sanitizer-built relay on a busy machine can take seconds to start); still up half a
    // second after its input was found closed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readFile(out).find("relaying") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(readFile(out).find("relaying"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the relay ended when its input closed";
    ::kill(child, SIGTERM);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(readFile(out).find("passed 0"), std::string::npos) << readFile(out);
    fs::remove_all(folder);
}

} // namespace
