#pragma once

#include "core/FixedSteps.hpp"
#include "gui/Gui.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Quarnel
{

class GameState;

// Holds the one window and the one widget root, and runs the frame loop.
// What the game puts on top (its screens, the physics step, the keyboard latch) is
// handed in from above as a start-up routine and frame steps, so this layer stays
// free of the game's own code.
class Game
{
public:
    // The one game of the program, created on first use.
    static Game& getInstance();

    // Opens the full-screen window, binds the widget root and runs the start-up routine.
    bool init(unsigned width, unsigned height, const std::string& title);

    // Advances the game by a frame's time in fixed steps: each step runs the current
    // screen, then every frame step in order, with the step's length. Time short of a
    // whole step waits for the next frame; a frame longer than the bound runs the
    // bound's steps and drops the rest. A screen switch ends the frame's steps.
    void update(float deltaTime);

    // One frame: events, frame time, update, clear, draw, display.
    void runFrame();

    // Runs frames until the window closes, then leaves the current screen once.
    void run();

    // Sets what init runs once the window is open (the game registers its screens there).
    void setStartup(std::function<void()> startup);

    // Adds a step that update runs after the screen, in the order added.
    void addFrameStep(std::function<void(float)> step);

    // Adds a listener that sees every window event before the widgets, in the order added.
    void addEventListener(std::function<void(const sf::Event&)> listener);

    // Queues an event that the next frame handles before the window's own events.
    void pushEvent(const sf::Event& event);

    // Replaces how a frame's time is measured (tests give fixed lengths); an empty
    // function restores the real clock.
    void setFrameTimer(std::function<float()> timer);

    // The length of a step and the bound on steps per frame.
    const StepSettings& getStepSettings() const { return steps.getSettings(); }

    sf::RenderWindow window;
    bgui::Gui gui;

private:
    Game() = default;

    bool pollEvent(sf::Event& event);

    std::function<void()> startup;
    std::vector<std::function<void(float)>> frameSteps;
    std::vector<std::function<void(const sf::Event&)>> eventListeners;
    std::function<float()> frameTimer;
    FixedSteps steps;
    const GameState* steppedScreen = nullptr; // the screen the last steps ran
    std::deque<sf::Event> pendingEvents;
};

} // namespace Quarnel
