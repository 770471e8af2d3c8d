#pragma once

#include <SFML/System/Vector2.hpp>

#include <sys/types.h>

#include <string>
#include <vector>

// The real game binary run as a player would, on the test display, driven by xdotool.
class RealGame
{
public:
    // Starts the executable in the given working folder with the arguments; its error
    // stream goes to errorFile when one is named.
    RealGame(const std::string& executable, const std::string& workingFolder, const std::string& errorFile = "",
             const std::vector<std::string>& arguments = {});

    // Kills the game if it is still running.
    ~RealGame();

    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // Waits until the game's window is on the display, its first screen built; false
    // (with what the game wrote on its error stream) when it is not.
    bool waitForWindow();

    // Waits until the game has entered the named screen for the given time since it
    // started (it must have been started with BIRDIVANE_TEST_SCREEN_LOG set and an error
    // file); false (with the error stream) when a minute passes first or the game ends.
    bool waitForScreen(const std::string& name, int times = 1);

    // The xdotool words that find this game's own window: by its title and the process
    // that marked it as its own, never a window another test's game left on the display.
    std::string windowSearch() const;

    // Moves the mouse to a screen point, presses and lets go, and gives the game time.
    static void clickAt(sf::Vector2i point);

    // Runs a shell command (xdotool keys and the like); the test fails when it fails.
    static void run(const std::string& command);

    // Whether the game still runs (it has not ended or been killed).
    bool isRunning();

    // Waits for the game to end on its own; its exit code, or -1 when it had to be killed.
    int waitForExit();

    // Where a widget of a menu file sits on the 1920x1080 test screen.
    static sf::Vector2i centreOf(const std::string& file, const std::string& name);

    // Whether xdotool is there to drive the game.
    static bool canDrive();

private:
    // The first bytes the game wrote on its error stream so far ("" without an error file).
    std::string errorsSoFar(std::size_t most) const;

    pid_t game = -1;
    std::string errors; // the file the game's error stream goes to, if any
};
