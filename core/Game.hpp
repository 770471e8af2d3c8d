#pragma once

#include "core/FixedSteps.hpp"
#include "core/FramePacer.hpp"
#include "gui/Gui.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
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

    // Opens the window (full screen at the desktop's own mode, or a window that fits the
    // screen), binds the widget root and runs the start-up routine. Width and height are
    // the logical picture every screen lays out in; it is scaled to fit the window.
    bool init(unsigned width, unsigned height, const std::string& title);

    // The size of the logical picture, whatever the window's size.
    sf::Vector2f getLogicalSize() const { return logicalSize; }

    // The view every drawing and the widgets go through: the logical picture, letterboxed.
    const sf::View& getView() const { return view; }

    // Switches between full screen and a resizable window; before init it only chooses
    // how init opens the window. The screens, their state and the textures stay.
    void setFullscreen(bool on);

    // Whether the window is (or will open) full screen.
    bool isFullscreen() const { return fullscreen; }

    // Turns vertical sync on (the default) or off. Either way the loop runs no faster
    // than the display's refresh rate: many drivers ignore the sync.
    void setVerticalSync(bool on);

    // Whether vertical sync is asked for.
    bool hasVerticalSync() const { return verticalSync; }

    // Fits the logical picture to the window's current size again.
    void fitView();

    // Advances the game by a frame's time in fixed steps: each step runs the current
    // screen, then every frame step in order, with the step's length. Time short of a
    // whole step waits for the next frame; a frame longer than the bound runs the
    // bound's steps and drops the rest. A screen switch ends the frame's steps.
    void update(float deltaTime);

    // One frame: events, frame time, update, clear, draw, display, then a wait for the
    // frame's end at the refresh rate. A still screen (see GameState::isStill) is not
    // drawn again on a frame without events; its steps still run.
    void runFrame();

    // How many frames the loop has drawn and displayed so far.
    unsigned long getDrawnFrames() const { return drawnFrames; }

    // The frames per second the loop runs at most (the display's refresh rate).
    double getFrameRateCap() const { return pacer.getRate(); }

    // Replaces the clock and the sleep the frame cap waits by (tests hand in fakes);
    // empty functions restore the real ones. A frame timer set for tests replaces the
    // waiting too: frames of a test never sleep.
    void setPacing(FramePacer::Clock clock, FramePacer::Sleep sleep);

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

    // How many window events the frame loop has handled so far: a screen that keeps its
    // frame as a picture knows from a new count that the widgets may look different.
    unsigned long getEventCount() const { return eventCount; }

    // Shows or hides the mouse pointer over the window (kept when the window is made
    // again for another window mode).
    void setPointerShown(bool shown);
    bool isPointerShown() const { return pointerShown; }

    // How many times the pointer has moved over the window so far.
    unsigned long getPointerMoves() const { return pointerMoves; }

    // Replaces how a frame's time is measured (tests give fixed lengths); an empty
    // function restores the real clock.
    void setFrameTimer(std::function<float()> timer);

    // Decides which of the window's own events the frame loop handles (queued events
    // always are); tests that drive the game themselves keep out input from a display
    // other programs share. An empty function handles them all.
    void setWindowEventFilter(std::function<bool(const sf::Event&)> keep);

    // Runs the game's time this many times faster than the clock (1: real time), for
    // tests that play whole matches where the length is not what they test. Steps keep
    // their length, so a match plays exactly as it would; only more of them run per frame.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale; }

    // The length of a step and the bound on steps per frame.
    const StepSettings& getStepSettings() const { return steps.getSettings(); }

    sf::RenderWindow window;
    bgui::Gui gui;

private:
    Game() = default;

    bool pollEvent(sf::Event& event);
    void openWindow();
    void handleWindowEvent(const sf::Event& event);

    std::function<void()> startup;
    std::vector<std::function<void(float)>> frameSteps;
    std::vector<std::function<void(const sf::Event&)>> eventListeners;
    std::function<float()> frameTimer;
    std::function<bool(const sf::Event&)> windowEventFilter;
    FixedSteps steps;
    FramePacer pacer;
    const GameState* drawnScreen = nullptr; // the screen the last drawn frame showed
    unsigned long drawnFrames = 0;
    const GameState* steppedScreen = nullptr; // the screen the last steps ran
    std::deque<sf::Event> pendingEvents;
    unsigned long eventCount = 0;
    unsigned long pointerMoves = 0;
    bool pointerShown = true;
    sf::Vector2f logicalSize{1920.f, 1080.f};
    sf::View view;
    std::string title;
    bool fullscreen = true;
    bool verticalSync = true;
    bool windowSynced = false;
    bool started = false; // the start-up routine has run
    float timeScale = 1.f;
};

} // namespace Quarnel
