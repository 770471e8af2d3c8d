#include "engine/InputManager.hpp"

#include <SFML/Window/Keyboard.hpp>

namespace Quarnel
{

namespace
{

bool pollRealKeyboard(int keyCode)
{
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(keyCode));
}

bool isHeldIn(const std::map<int, bool>& states, int keyCode)
{
    auto found = states.find(keyCode);
    return found != states.end() && found->second;
}

} // namespace

InputManager& InputManager::getInstance()
{
    static InputManager instance;
    return instance;
}

InputManager::InputManager() : keyPoll(pollRealKeyboard) {}

void InputManager::bindKey(const std::string& action, int keyCode, unsigned playerIndex)
{
    while (bindings.size() <= playerIndex)
        bindings.emplace_back();
    bindings[playerIndex][action] = keyCode;
}

int InputManager::getBoundKey(const std::string& action, unsigned playerIndex) const
{
    if (playerIndex >= bindings.size())
        return -1;
    return bindings[playerIndex].at(action);
}

bool InputManager::isActionDown(const std::string& action, unsigned playerIndex) const
{
    const int key = getBoundKey(action, playerIndex);
    return key != -1 && isKeyHeld(key);
}

bool InputManager::wasKeyReleased(int keyCode) const
{
    if (isHeldIn(currentKeyStates, keyCode))
        return false;
    return isHeldIn(previousKeyStates, keyCode);
}

bool InputManager::isKeyHeld(int keyCode) const
{
    if (keyCode < 0 || keyCode >= KeyCount)
        return false;
    return keyPoll(keyCode);
}

void InputManager::update()
{
    previousKeyStates = currentKeyStates;
    for (int code = 0; code < KeyCount; ++code)
        currentKeyStates[code] = keyPoll(code);
}

void InputManager::setKeyPoll(KeyPoll poll)
{
    keyPoll = poll ? std::move(poll) : KeyPoll(pollRealKeyboard);
}

void InputManager::reset()
{
    currentKeyStates.clear();
    previousKeyStates.clear();
    bindings.clear();
}

void setDefaultBindings()
{
    struct Default
    {
        int left, right, shoot;
    };
    const Default defaults[4] = {
        {sf::Keyboard::A, sf::Keyboard::D, sf::Keyboard::W},
        {sf::Keyboard::F, sf::Keyboard::H, sf::Keyboard::T},
        {sf::Keyboard::J, sf::Keyboard::L, sf::Keyboard::I},
        {sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Up},
    };
    InputManager& input = InputManager::getInstance();
    for (unsigned player = 0; player < 4; ++player)
    {
        input.bindKey("turn_left", defaults[player].left, player);
        input.bindKey("turn_right", defaults[player].right, player);
        input.bindKey("shoot", defaults[player].shoot, player);
    }
}

} // namespace Quarnel
