#include "core/Game.hpp"

#include "core/GameStateManager.hpp"

#include <SFML/System/Clock.hpp>

namespace Quarnel
{

Game& Game::getInstance()
{
    static Game instance;
    return instance;
}

bool Game::init(unsigned width, unsigned height, const std::string& title)
{
    window.create(sf::VideoMode(width, height, 32), title, sf::Style::Fullscreen);
    gui.setTarget(window);
    if (startup)
        startup();
    return true;
}

void Game::update(float deltaTime)
{
    if (GameState* state = GameStateManager::getInstance().getCurrentState())
        state->update(deltaTime);
    for (auto& step : frameSteps)
        step(deltaTime);
}

bool Game::pollEvent(sf::Event& event)
{
    if (!pendingEvents.empty())
    {
        event = pendingEvents.front();
        pendingEvents.pop_front();
        return true;
    }
    return window.pollEvent(event);
}

void Game::runFrame()
{
    sf::Event event;
    while (pollEvent(event))
    {
        if (event.type == sf::Event::Closed)
            window.close();
        // Every event, the close included, goes to the widgets; button handlers run
        // here and may switch the screen.
        gui.handleEvent(event);
    }

    // Made on the first pass so the first frame measures from here, not from start-up.
    static sf::Clock frameClock;
    const float deltaTime = frameClock.restart().asSeconds();

    update(deltaTime);

    window.clear(sf::Color(0, 0, 0, 255));
    // The screen is read again: update may have switched it.
    if (GameState* state = GameStateManager::getInstance().getCurrentState())
        state->draw();
    window.display();
}

void Game::run()
{
    while (window.isOpen())
        runFrame();
    if (GameState* state = GameStateManager::getInstance().getCurrentState())
        state->exit();
}

void Game::setStartup(std::function<void()> routine)
{
    startup = std::move(routine);
}

void Game::addFrameStep(std::function<void(float)> step)
{
    frameSteps.push_back(std::move(step));
}

void Game::pushEvent(const sf::Event& event)
{
    pendingEvents.push_back(event);
}

} // namespace Quarnel
