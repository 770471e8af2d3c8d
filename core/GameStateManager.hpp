#pragma once

#include "core/GameState.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Quarnel
{

// Owns every screen by name and switches between them.
class GameStateManager
{
public:
    // The one manager of the program, created on first use.
    static GameStateManager& getInstance();

    // Stores a screen under a free name; a taken name is refused and keeps its screen.
    bool registerState(const std::string& name, std::shared_ptr<GameState> state);

    // Leaves the current screen and enters the named one; false when nothing changed.
    bool setState(const std::string& name);

    // The screen under a name (the current one for the current name), or empty.
    std::shared_ptr<GameState> getState(const std::string& name) const;

    // The running screen, or null before the first switch.
    GameState* getCurrentState() const;

    // Called with a screen's name each time one has been entered (its init done).
    void setEnteredListener(std::function<void(const std::string&)> listener) { entered = std::move(listener); }

    // Forgets every screen; used by tests that build their own set of screens.
    void reset();

private:
    GameStateManager() = default;

    std::shared_ptr<GameState> currentState;
    std::string currentStateName;
    std::function<void(const std::string&)> entered;
    std::map<std::string, std::shared_ptr<GameState>> states;
};

} // namespace Quarnel
