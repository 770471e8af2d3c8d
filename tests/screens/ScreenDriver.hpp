#pragma once

#include "core/GameState.hpp"
#include "core/GameStateManager.hpp"
#include "engine/InputManager.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <memory>
#include <set>
#include <string>

namespace Birdivane
{
class GameplayState;
class MenuState;
}

namespace Quarnel
{
class SettingsFile;
}

// Runs the real game in-process on the test display: the real window, screens and
// frame loop, with synthetic mouse events, a replaced keyboard and four replaced pads
// (unplugged until a test plugs them in).
class ScreenDriver
{
public:
    // Opens the game's window (full screen at the display's size, or a window that fits
    // it) and enters the main menu.
    // `settings`, when given, is a loaded settings file the game starts with, as the real
    // start hands it over.
    explicit ScreenDriver(bool fullscreen = true, Quarnel::SettingsFile* settings = nullptr);

    // Restores the real keyboard and pads.
    ~ScreenDriver();

    // Presses and lets go of the left mouse button over the named widget, then runs a frame.
    void click(const std::string& widgetName);

    // The centre of the named widget in window pixels, where the scaled picture shows it
    // (fails the test when absent).
    sf::Vector2f centreOf(const std::string& widgetName) const;

    // Mouse steps at a window point, each followed by nothing (call frame() to handle them).
    void mouseDown(sf::Vector2f point);
    void mouseMove(sf::Vector2f point);
    void mouseUp(sf::Vector2f point);

    // Holds or lets go of a key on the replaced keyboard.
    void holdKey(int keyCode);
    void releaseKey(int keyCode);

    // A replaced pad (0 to 3), as the game reads it from the next latch on.
    Quarnel::PadState& pad(unsigned index) { return pads.at(index); }

    // One real frame (events, update, draw); every frame lasts 1/60 s, two steps.
    void frame();

    // One simulation step of a chosen length, then a draw.
    void step(float deltaTime);

    // One simulation step of a chosen length, not drawn.
    void stepUndrawn(float deltaTime);

    // Lets a key go and runs the steps until the game has seen the let-go.
    void tapKey(int keyCode);

    // Presses and lets go of a key between two frames, as the window's key events
    // (never on the polled keyboard), then runs two frames.
    void tapKeyBetweenFrames(int keyCode);

    // Plays the given time in frames of a quarter second, the longest a frame plays in
    // full, until the time is up or the screen changes.
    void play(float seconds);

    // As play, without drawing: for the time up to a picture or a screen a test looks at.
    // Drawing in software is nearly all of a played match's time, and the steps are the same.
    void playUndrawn(float seconds);

    // Makes the next matches the shortest there are, for tests whose matches are the way to
    // a screen or a picture, not what they test.
    static void playShortMatches();

    // The running screen.
    Quarnel::GameState* current() const;

    // Whether the named widget is on screen: it and every container around it are visible.
    bool isOnScreen(const std::string& widgetName) const;

    // Whether the running screen is the one registered under the name.
    bool isCurrent(const std::string& name) const;

    // Draws the current screen and answers the window's picture, bars included.
    sf::Image capture();

    // Draws the current screen and saves the picture under build/screenshots/.
    void screenshot(const std::string& fileName);

private:
    std::set<int> heldKeys;
    std::array<Quarnel::PadState, Quarnel::InputManager::PadCount> pads{};
};

// Whether the named widget is on screen: it and every container around it are visible
// (false when there is no such widget).
bool isOnScreen(const std::string& widgetName);

// The text of the named button, or "(no button NAME)" when there is none.
std::string buttonLabel(const std::string& name);

// A test-case name made of a description: letters and digits kept, the rest '_'.
std::string caseName(std::string description);

// The screen registered under the name, as its own class (empty when it is another).
template <class Screen>
std::shared_ptr<Screen> screen(const std::string& name)
{
    return std::dynamic_pointer_cast<Screen>(Quarnel::GameStateManager::getInstance().getState(name));
}

// The match screen and the menu screen.
std::shared_ptr<Birdivane::GameplayState> gameplay();
std::shared_ptr<Birdivane::MenuState> menu();
