/*
 * Keeps screens in a map by name and runs one at a time. A switch looks the name up first, then
 * runs exit() on the outgoing screen, init() on the incoming one and the entered listener last. An
 * unknown name changes nothing.
 */
#include "core/GameStateManager.hpp"

namespace Quarnel
{

GameStateManager& GameStateManager::getInstance()
{
    static GameStateManager instance;
    return instance;
}

bool GameStateManager::registerState(const std::string& name, std::shared_ptr<GameState> state)
{
    return states.emplace(name, std::move(state)).second;
}

bool GameStateManager::setState(const std::string& name)
{
    auto found = states.find(name);
    if (found == states.end())
        return false;

    std::shared_ptr<GameState> incoming = found->second;
    // Screens are compared, not names: one screen registered under two names counts as already
    // running under either.
    if (incoming == currentState)
        return false;

    if (currentState)
        currentState->exit();
    currentState = incoming;
    // The name is assigned only after init, so during init a lookup of the outgoing
    // name still answers with the incoming screen.
    currentState->init();
    currentStateName = name;
    if (entered)
        entered(name);
    return true;
}

std::shared_ptr<GameState> GameStateManager::getState(const std::string& name) const
{
    if (name == currentStateName)
        return currentState;
    auto found = states.find(name);
    return found == states.end() ? nullptr : found->second;
}

GameState* GameStateManager::getCurrentState() const
{
    return currentState.get();
}

void GameStateManager::reset()
{
    // The current screen is dropped without its exit(), and the listener goes too.
    currentState.reset();
    currentStateName.clear();
    states.clear();
    entered = nullptr;
}

} // namespace Quarnel
