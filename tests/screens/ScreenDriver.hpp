#pragma once

#include "core/GameState.hpp"

#include <SFML/System/Vector2.hpp>

#include <set>
#include <string>

// Runs the real game in-process on the test display: the real window, screens and
// frame loop, with synthetic mouse events and a replaced keyboard.
class ScreenDriver
{
public:
    // Opens the game's window and enters the main menu.
    ScreenDriver();

    // Restores the real keyboard.
    ~ScreenDriver();

    // Presses and lets go of the left mouse button over the named widget, then runs a frame.
    void click(const std::string& widgetName);

    // The centre of the named widget in window pixels (fails the test when absent).
    sf::Vector2f centreOf(const std::string& widgetName) const;

    // Mouse steps at a window point, each followed by nothing (call frame() to handle them).
    void mouseDown(sf::Vector2f point);
    void mouseMove(sf::Vector2f point);
    void mouseUp(sf::Vector2f point);

    // Holds or lets go of a key on the replaced keyboard.
    void holdKey(int keyCode);
    void releaseKey(int keyCode);

    // One real frame (events, measured time, update, draw).
    void frame();

    // One simulation step of a chosen length, then a draw.
    void step(float deltaTime);

    // Lets a key go and runs the steps until the game has seen the let-go.
    void tapKey(int keyCode);

    // The running screen.
    Quarnel::GameState* current() const;

    // Whether the named widget is on screen: it and every container around it are visible.
    bool isOnScreen(const std::string& widgetName) const;

    // Whether the running screen is the one registered under the name.
    bool isCurrent(const std::string& name) const;

    // Draws the current screen and saves the picture under build/screenshots/.
    void screenshot(const std::string& fileName);

private:
    std::set<int> heldKeys;
};

// A test-case name made of a description: letters and digits kept, the rest '_'.
std::string caseName(std::string description);
