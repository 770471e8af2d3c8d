/*
 * Turns each menu move into a key tap or a change to the first pad's state, depending on the
 * device chosen at construction. The game reads the pads through a poll callback into this
 * object's array, so a change counts only once the driver runs a frame.
 */
#include "MenuHands.hpp"

#include "core/Game.hpp"

#include <SFML/Window/Keyboard.hpp>

MenuHands::MenuHands(ScreenDriver& screenDriver, Device used) : driver(screenDriver), device(used)
{
    pads[0].connected = used == Device::Pad;
    // The callback holds this object's address, so the destructor has to remove it.
    Quarnel::InputManager::getInstance().setPadPoll([this](unsigned pad) {
        return pad < Quarnel::InputManager::PadCount ? pads[pad] : Quarnel::PadState{};
    });
}

MenuHands::~MenuHands()
{
    Quarnel::InputManager::getInstance().setPadPoll(nullptr);
}

// Two frames: the first shows the push, the second the release. Without the second, two equal
// moves in a row would look like one long hold.
void MenuHands::padMove()
{
    driver.frame();
    for (bool& button : pads[0].buttons)
        button = false;
    for (float& axis : pads[0].axes)
        axis = 0.f;
    driver.frame();
}

void MenuHands::direction(int key, std::size_t axis, float value)
{
    if (device == Device::Keys)
    {
        driver.tapKeyBetweenFrames(key);
        return;
    }
    pads[0].axes[axis] = value;
    padMove();
}

void MenuHands::up()
{
    direction(sf::Keyboard::Up, padHatY, -100.f);
}

void MenuHands::down()
{
    direction(sf::Keyboard::Down, padHatY, 100.f);
}

void MenuHands::left()
{
    direction(sf::Keyboard::Left, padHatX, -100.f);
}

void MenuHands::right()
{
    direction(sf::Keyboard::Right, padHatX, 100.f);
}

void MenuHands::button(int key, std::size_t padButton)
{
    if (device == Device::Keys)
    {
        driver.tapKeyBetweenFrames(key);
        return;
    }
    pads[0].buttons[padButton] = true;
    padMove();
}

void MenuHands::press()
{
    button(sf::Keyboard::Enter, 0);
}

void MenuHands::back()
{
    button(sf::Keyboard::Escape, 1);
}

std::string MenuHands::focused()
{
    const auto widget = Quarnel::Game::getInstance().gui.getFocusedWidget();
    return widget ? widget->getName() : std::string();
}
