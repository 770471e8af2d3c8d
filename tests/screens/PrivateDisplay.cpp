#include "PrivateDisplay.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

const PrivateDisplay& PrivateDisplay::start(unsigned width, unsigned height)
{
    // Made before the game's singletons, so destroyed after them.
    static const PrivateDisplay display(width, height);
    return display;
}

PrivateDisplay::PrivateDisplay(unsigned width, unsigned height)
{
    if (const char* display = std::getenv("DISPLAY"))
        previousDisplay = display;
    int ready[2];
    if (::pipe(ready) != 0)
    {
        ADD_FAILURE() << "no pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    server = ::fork();
    if (server == 0)
    {
        ::close(ready[0]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes its display number and a line end once it takes connections; a server
    // that dies first closes the pipe, and the read ends.
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(ready[0]);
    if (server < 0 || number.empty())
    {
        ADD_FAILURE() << "Xvfb did not start a " << screen << " screen";
        return;
    }
    name = ":" + number;
    ::setenv("DISPLAY", name.c_str(), 1);
}

PrivateDisplay::~PrivateDisplay()
{
    if (server > 0)
    {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
    if (previousDisplay.empty())
        ::unsetenv("DISPLAY");
    else
        ::setenv("DISPLAY", previousDisplay.c_str(), 1);
}
