/*
 * Registers a lookup into the set of held actions as the input source for one player index, so
 * hold() only edits that set.
 */
#include "game/computer/InputHands.hpp"

#include "engine/InputManager.hpp"

namespace Birdivane
{

InputHands::InputHands(unsigned playerIndex) : playerIndex(playerIndex)
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    // The callback captures this, so the object must outlive its registration; the destructor ends
    // it.
    handle = input.addActionSource([this](const std::string& action, unsigned player) {
        return player == this->playerIndex && isHeld(action);
    });
    input.setSoleSource(playerIndex, handle);
}

InputHands::~InputHands()
{
    Quarnel::InputManager::getInstance().removeActionSource(handle);
}

void InputHands::hold(const std::string& action, bool isDown)
{
    if (isDown)
        held.insert(action);
    else
        held.erase(action);
}

bool InputHands::isHeld(const std::string& action) const
{
    return held.count(action) > 0;
}

} // namespace Birdivane
