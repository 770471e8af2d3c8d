#include "core/Game.hpp"

#include "core/GameStateManager.hpp"
#include "core/RefreshRate.hpp"
#include "core/ScreenFit.hpp"
#include "core/WindowOwner.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Context.hpp>

namespace Quarnel
{

Game& Game::getInstance()
{
    static Game instance;
    return instance;
}

bool Game::init(unsigned width, unsigned height, const std::string& windowTitle)
{
    logicalSize = sf::Vector2f(static_cast<float>(width), static_cast<float>(height));
    title = windowTitle;
    openWindow();
    if (startup)
        startup();
    // Marked as this process's only now, with its first screen built: whoever looks for the
    // game's window (a test, a desktop tool) finds a game ready for input.
    started = true;
    WindowOwner::mark(window.getSystemHandle());
    return true;
}

void Game::openWindow()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // Full screen takes the desktop's own mode, so the screen never switches modes.
    if (fullscreen)
        window.create(desktop, title, sf::Style::Fullscreen);
    else
    {
        const sf::Vector2u size = ScreenFit::windowedSize(logicalSize, {desktop.width, desktop.height});
        window.create(sf::VideoMode(size.x, size.y, desktop.bitsPerPixel), title, sf::Style::Default);
        // Centred on the desktop: left to itself the library may place it partly off screen.
        window.setPosition({(static_cast<int>(desktop.width) - static_cast<int>(size.x)) / 2,
                            (static_cast<int>(desktop.height) - static_cast<int>(size.y)) / 2});
    }
    if (started)
        WindowOwner::mark(window.getSystemHandle());
    // Textures live in SFML's shared context, so they survive the window being made anew;
    // the view, vertical sync and the widget root's binding do not.
    windowSynced = false;
    setVerticalSync(verticalSync);
    // A driver may ignore vertical sync (a software renderer, a virtual display do), so
    // the loop keeps to the refresh rate itself; where the sync works, display has
    // already waited that long and the cap costs nothing.
    pacer.setRate(RefreshRate::ofDisplay());
    // The new window holds no picture yet, still screen or not.
    drawnScreen = nullptr;
    // A new window shows its pointer; one hidden over a match stays hidden.
    window.setMouseCursorVisible(pointerShown);
    gui.setTarget(window);
    fitView();
    // A new window's pictures are made by its first drawing, which a software renderer pays
    // for with page after page of fresh memory. Cleared and flushed now, that happens on the
    // renderer's threads while the screen is built, not while its first frame waits.
    window.clear(sf::Color::Black);
    using Flush = void (*)();
    if (const auto flush = reinterpret_cast<Flush>(sf::Context::getFunction("glFlush")))
        flush();
}

void Game::fitView()
{
    view = ScreenFit::letterbox(logicalSize, window.getSize());
    window.setView(view);
    gui.setView(view);
}

void Game::setFullscreen(bool on)
{
    const bool change = on != fullscreen;
    fullscreen = on;
    if (change && window.isOpen())
        openWindow();
}

void Game::setVerticalSync(bool on)
{
    verticalSync = on;
    if (!window.isOpen())
        return;
    // A new window starts without sync; asking for "off" again would only make some
    // drivers complain on the error stream.
    if (on != windowSynced)
        window.setVerticalSyncEnabled(on);
    windowSynced = on;
}

void Game::handleWindowEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        window.close();
    else if (event.type == sf::Event::Resized)
        fitView();
    else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::F11)
        setFullscreen(!fullscreen);
}

void Game::update(float deltaTime)
{
    GameStateManager& states = GameStateManager::getInstance();
    // A screen entered between frames (a menu button, a test) starts on a clean slate:
    // time that passed under the screen before it is not played on the new one.
    if (states.getCurrentState() != steppedScreen)
    {
        steps.clear();
        steppedScreen = states.getCurrentState();
    }

    const float length = steps.getSettings().length;
    for (int count = steps.take(deltaTime * timeScale); count > 0; --count)
    {
        GameState* state = states.getCurrentState();
        if (state)
            state->update(length);
        for (auto& step : frameSteps)
            step(length);
        // A switch (the match over, Escape) ends this frame's steps: the old screen has
        // let go of its objects, and the new one starts with the next frame.
        if (states.getCurrentState() != state)
        {
            steps.clear();
            steppedScreen = states.getCurrentState();
            break;
        }
    }
}

bool Game::pollEvent(sf::Event& event)
{
    if (!pendingEvents.empty())
    {
        event = pendingEvents.front();
        pendingEvents.pop_front();
        return true;
    }
    while (window.pollEvent(event))
        if (!windowEventFilter || windowEventFilter(event))
            return true;
    return false;
}

void Game::runFrame()
{
    sf::Event event;
    const unsigned long eventsBefore = eventCount;
    while (pollEvent(event))
    {
        ++eventCount;
        if (event.type == sf::Event::MouseMoved)
            ++pointerMoves;
        handleWindowEvent(event);
        for (auto& listener : eventListeners)
            listener(event);
        // Every event, the close included, goes to the widgets; button handlers run
        // here and may switch the screen.
        gui.handleEvent(event);
    }

    float deltaTime = 0.f;
    if (frameTimer)
    {
        deltaTime = frameTimer();
    }
    else
    {
        // Made on the first pass so the first frame measures from here, not from start-up.
        static sf::Clock frameClock;
        deltaTime = frameClock.restart().asSeconds();
    }

    update(deltaTime);

    // The screen is read again: update may have switched it. A still screen already on
    // the display is left there; any event may have changed it (a pointer over a button)
    // or the window (a resize), so a frame with events always draws.
    GameState* state = GameStateManager::getInstance().getCurrentState();
    if (eventCount != eventsBefore || !state || state != drawnScreen || !state->isStill())
    {
        window.clear(sf::Color(0, 0, 0, 255));
        if (state)
            state->draw();
        window.display();
        drawnScreen = state;
        ++drawnFrames;
    }
    if (!frameTimer)
        pacer.endFrame();
}

void Game::run()
{
    while (window.isOpen())
        runFrame();
    if (GameState* state = GameStateManager::getInstance().getCurrentState())
        state->exit();
}

void Game::setPointerShown(bool shown)
{
    pointerShown = shown;
    if (window.isOpen())
        window.setMouseCursorVisible(shown);
}

void Game::setStartup(std::function<void()> routine)
{
    startup = std::move(routine);
}

void Game::addFrameStep(std::function<void(float)> step)
{
    frameSteps.push_back(std::move(step));
}

void Game::addEventListener(std::function<void(const sf::Event&)> listener)
{
    eventListeners.push_back(std::move(listener));
}

void Game::pushEvent(const sf::Event& event)
{
    pendingEvents.push_back(event);
}

void Game::setFrameTimer(std::function<float()> timer)
{
    frameTimer = std::move(timer);
}

void Game::setPacing(FramePacer::Clock clock, FramePacer::Sleep sleep)
{
    const double rate = pacer.getRate();
    pacer = (clock && sleep) ? FramePacer(std::move(clock), std::move(sleep)) : FramePacer();
    pacer.setRate(rate);
}

void Game::setTimeScale(float scale)
{
    timeScale = scale > 0.f ? scale : 1.f;
}

void Game::setWindowEventFilter(std::function<bool(const sf::Event&)> keep)
{
    windowEventFilter = std::move(keep);
}

} // namespace Quarnel
