/*
 * Writes a match record to a replay file in a fresh temporary folder, has the built game check it
 * in a child process, and hands back its exit status and both output streams. The streams are
 * redirected to files beside the replay, so they are read before the folder is removed. A failed
 * save marks the test as failed, but the command still runs.
 */
#include "VerifyWithoutDisplay.hpp"

#include "game/replay/ReplayFile.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

VerifyRun verifyWithoutDisplay(const Birdivane::MatchRecord& record, const std::string& dataFolder)
{
    std::string pattern = (fs::temp_directory_path() / "birdivane-verify-XXXXXX").string();
    VerifyRun run;
    // mkdtemp overwrites the six X's inside the string itself, so the folder's name is known only
    // after this call.
    if (!::mkdtemp(pattern.data()))
    {
        ADD_FAILURE() << "no temporary folder";
        return run;
    }
    const fs::path folder = pattern;
    const fs::path file = folder / "match.replay";
    std::string fault;
    EXPECT_TRUE(Birdivane::ReplayFile::save(file.string(), record, fault)) << fault;
    const std::string data = dataFolder.empty() ? std::string() : "BIRDIVANE_DATA_DIR='" + dataFolder + "' ";
    const std::string command = "env -u DISPLAY " + data + "'" + std::string(BIRDIVANE_BUILD_DIR) + "/birdivane' --verify-replay '" +
                                file.string() + "' > '" + (folder / "out").string() + "' 2> '" +
                                (folder / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, so the code has to be unpacked.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(folder / "out");
    run.err = readFile(folder / "err");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return run;
}
