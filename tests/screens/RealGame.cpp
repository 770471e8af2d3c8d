/*
 * Starts the game's executable as a child process and plays it from outside through xdotool. The
 * child's error stream goes to a file, where the screen lines the game writes tell waitForScreen
 * how far it has come. The waits and the destructor share the process id, which turns to -1 once
 * the child is reaped, so that a number the system may hand out again is not signalled.
 */
#include "RealGame.hpp"

#include "gui/Gui.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// The child opens both paths after changing folder, while errorsSoFar opens the error file from
// the test's own folder, so absolute paths keep the two in step.
RealGame::RealGame(const std::string& executable, const std::string& workingFolder, const std::string& errorFile,
                   const std::vector<std::string>& arguments)
    : errors(errorFile)
{
    // Made before the fork: the child only calls what is safe there.
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    game = ::fork();
    if (game == 0)
    {
        if (::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        if (!errorFile.empty())
        {
            // Truncated, so screen lines left by an earlier run are not counted.
            const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, 2) < 0)
                ::_exit(125);
        }
        ::execv(executable.c_str(), argv.data());
        ::_exit(127);
    }
    EXPECT_GE(game, 0);
}

RealGame::~RealGame()
{
    // The guard matters: kill with -1 would signal every process the user may signal.
    if (game > 0)
    {
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);
    }
}

std::string RealGame::windowSearch() const
{
    return "xdotool search --all --pid " + std::to_string(game) + " --name '^Birdivane$'";
}

bool RealGame::waitForWindow()
{
    // The game makes one window, in the mode asked for, and marks it as its own once its
    // first screen is built: the window found is the game's for good, ready for input.
    // Half a minute at most, for a sanitizer-built game on a busy machine.
    const std::string search = windowSearch() + " > /dev/null 2>&1";
    const auto windowIsUp = [&search] { return std::system(search.c_str()) == 0; };
    for (int i = 0; i < 300 && !windowIsUp(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (windowIsUp())
        return true;
    const std::string said = errorsSoFar(4096);
    // waitpid gives 0 while the game still runs and its id once it has ended, which also reaps it.
    const pid_t ended = game > 0 ? ::waitpid(game, nullptr, WNOHANG) : -1;
    const bool running = ended == 0;
    if (ended == game)
        game = -1;
    ADD_FAILURE() << "the game's window is not on the display; the game is " << (running ? "running" : "gone")
                  << "; its error stream: " << said;
    return false;
}

void RealGame::run(const std::string& command)
{
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The point is in display coordinates. The call blocks for the 2.3 seconds of sleeps, which hold
// the button down for 0.4 of them.
void RealGame::clickAt(sf::Vector2i point)
{
    run("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) +
        " sleep 0.4 mousedown 1 sleep 0.4 mouseup 1 sleep 1.5");
}

// Reads from the start of the file, so a small limit gives the oldest output; a file that can't be
// opened gives an empty string.
std::string RealGame::errorsSoFar(std::size_t most) const
{
    std::string said;
    if (!errors.empty())
        if (FILE* file = std::fopen(errors.c_str(), "r"))
        {
            std::vector<char> buffer(most);
            said.assign(buffer.data(), std::fread(buffer.data(), 1, buffer.size(), file));
            std::fclose(file);
        }
    return said;
}

// Entries count from the game's start, not from this call: a second visit to a screen needs times
// = 2.
bool RealGame::waitForScreen(const std::string& name, int times)
{
    // The line end keeps a name from matching a longer one that begins with it.
    const std::string line = "birdivane: screen " + name + "\n";
    const auto entered = [&] {
        const std::string said = errorsSoFar(1 << 20);
        int seen = 0;
        for (std::size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + line.size()))
            ++seen;
        return seen >= times;
    };
    for (int i = 0; i < 600 && !entered() && isRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Looked at once more, as the line may have come just before the game ended.
    if (entered())
        return true;
    ADD_FAILURE() << "the game did not enter " << name << " (time " << times << "); its error stream: "
                  << errorsSoFar(8192);
    return false;
}

bool RealGame::isRunning()
{
    if (game <= 0)
        return false;
    if (::waitpid(game, nullptr, WNOHANG) == 0)
        return true;
    game = -1; // ended, and now reaped
    return false;
}

// Gives up after about 30 seconds. A timeout and a death by signal both give -1, but after a
// timeout the id is kept, so the destructor still ends the game.
int RealGame::waitForExit()
{
    int status = -1;
    pid_t finished = 0;
    for (int i = 0; i < 150 && finished == 0; ++i)
    {
        finished = ::waitpid(game, &status, WNOHANG);
        if (finished == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (finished == 0)
        return -1;
    game = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lays the widget file out on a 1920x1080 canvas, so the point fits a game shown at that size. A
// widget at 860, 500 of size 200x80 gives 960, 540.
sf::Vector2i RealGame::centreOf(const std::string& file, const std::string& name)
{
    static sf::RenderTexture canvas;
    if (canvas.getSize().x == 0)
        canvas.create(1920, 1080);
    bgui::Gui gui(canvas);
    auto group = bgui::Group::create({"100%", "100%"});
    group->loadWidgetsFromFile(std::string(BIRDIVANE_SOURCE_DIR) + "/assets/GUIs/" + file, true);
    gui.add(group);
    auto widget = gui.get(name);
    EXPECT_TRUE(widget) << name;
    if (!widget)
        return {};
    const sf::Vector2f centre = widget->getAbsolutePosition() + widget->getSize() / 2.f;
    return sf::Vector2i(static_cast<int>(centre.x), static_cast<int>(centre.y));
}

bool RealGame::canDrive()
{
    return std::system("command -v xdotool > /dev/null") == 0;
}
