#pragma once

#include "gui/Gui.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Quarnel
{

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

    // One simulation step: the current screen, then every frame step in order.
    void update(float deltaTime);

    // One frame: events, frame time, update, clear, draw, display.
    void runFrame();

    // Runs frames until the window closes, then leaves the current screen once.
    void run();

    // Sets what init runs once the window is open (the game registers its screens there).
    void setStartup(std::function<void()> startup);

    // Adds a step that update runs after the screen, in the order added.
    void addFrameStep(std::function<void(float)> step);

    // Queues an event that the next frame handles before the window's own events.
    void pushEvent(const sf::Event& event);

    sf::RenderWindow window;
    bgui::Gui gui;

private:
    Game() = default;

    bool pollEvent(sf::Event& event);

    std::function<void()> startup;
    std::vector<std::function<void(float)>> frameSteps;
    std::deque<sf::Event> pendingEvents;
};

} // namespace Quarnel
