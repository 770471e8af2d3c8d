#pragma once

#include <sys/types.h>

#include <string>

// An Xvfb screen of a chosen size for this test process alone. Xvfb picks a free display
// number itself and reports it once it is ready, so parallel tests never share one.
// DISPLAY points at it from then on.
class PrivateDisplay
{
public:
    // The process's own screen, started by the first call (before the first window) and
    // stopped at exit after the game's window and textures are gone; later calls get the
    // same screen whatever size they ask for.
    static const PrivateDisplay& start(unsigned width, unsigned height);

    // Stops the server and puts DISPLAY back.
    ~PrivateDisplay();

    PrivateDisplay(unsigned width, unsigned height);
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Whether the server came up.
    bool isUp() const { return !name.empty(); }

    // The display's name, say ":3".
    const std::string& getName() const { return name; }

private:
    pid_t server = -1;
    std::string name;
    std::string previousDisplay;
};
