/*
 * Answers what a seat's controls do, from one of two sources: while a script is set, its bits for
 * the seat decide, otherwise the input manager does. Callers ask the same way in both cases.
 */
#include "game/match/SeatControls.hpp"

#include "engine/InputManager.hpp"
#include "game/replay/MatchRecord.hpp"

namespace Birdivane
{

namespace
{

// An unknown action gives 0, so under a script it never counts as held.
std::uint8_t bitOf(const std::string& action)
{
    if (action == "turn_left")
        return MatchRecord::turnLeft;
    if (action == "turn_right")
        return MatchRecord::turnRight;
    if (action == "shoot")
        return MatchRecord::shoot;
    return 0;
}

} // namespace

bool SeatControls::isHeld(const std::string& action, unsigned seat) const
{
    if (script)
        return (script(seat) & bitOf(action)) != 0;
    return Quarnel::InputManager::getInstance().isActionDown(action, seat);
}

bool SeatControls::letGoOfShoot(unsigned seat) const
{
    // Letting go has a bit of its own, since a single step's bits cannot show that shoot was held
    // before.
    if (script)
        return (script(seat) & MatchRecord::shootLetGo) != 0;
    return Quarnel::InputManager::getInstance().wasActionReleased("shoot", seat);
}

std::uint8_t SeatControls::bits(unsigned seat) const
{
    if (script)
        return script(seat);
    return inputBits(seat);
}

// Reads the input manager even while a script is set; bits() is the call that follows the script.
std::uint8_t SeatControls::inputBits(unsigned seat)
{
    const Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    return static_cast<std::uint8_t>((input.isActionDown("turn_left", seat) ? MatchRecord::turnLeft : 0) |
                                     (input.isActionDown("turn_right", seat) ? MatchRecord::turnRight : 0) |
                                     (input.isActionDown("shoot", seat) ? MatchRecord::shoot : 0) |
                                     (input.wasActionReleased("shoot", seat) ? MatchRecord::shootLetGo : 0));
}

} // namespace Birdivane
