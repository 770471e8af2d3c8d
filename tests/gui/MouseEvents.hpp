#pragma once

// Builds the window events a player's mouse produces, for feeding a bgui::Gui in tests.

#include <SFML/Window/Event.hpp>

namespace guitest
{

inline sf::Event mouseMove(int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

inline sf::Event mouseButton(sf::Event::EventType type, int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    sf::Event event;
    event.type = type;
    event.mouseButton.button = button;
    event.mouseButton.x = x;
    event.mouseButton.y = y;
    return event;
}

inline sf::Event mousePress(int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    return mouseButton(sf::Event::MouseButtonPressed, x, y, button);
}

inline sf::Event mouseRelease(int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    return mouseButton(sf::Event::MouseButtonReleased, x, y, button);
}

// A complete click as a player makes it: move there, press, let go.
template <class Gui>
void click(Gui& gui, int x, int y)
{
    gui.handleEvent(mouseMove(x, y));
    gui.handleEvent(mousePress(x, y));
    gui.handleEvent(mouseRelease(x, y));
}

}
