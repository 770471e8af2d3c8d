#include "game/match/SeatControls.hpp"

#include "engine/InputManager.hpp"

namespace Birdivane
{

namespace
{

std::uint8_t bitOf(const std::string& action)
{
    if (action == "turn_left")
        return SeatControls::turnLeft;
    if (action == "turn_right")
        return SeatControls::turnRight;
    if (action == "shoot")
        return SeatControls::shoot;
    return 0;
}

} // namespace

SeatControls& SeatControls::getInstance()
{
    static SeatControls instance;
    return instance;
}

bool SeatControls::isHeld(const std::string& action, unsigned seat) const
{
    if (script)
        return (script(seat) & bitOf(action)) != 0;
    return Quarnel::InputManager::getInstance().isActionDown(action, seat);
}

bool SeatControls::letGoOfShoot(unsigned seat) const
{
    if (script)
        return (script(seat) & shootLetGo) != 0;
    return Quarnel::InputManager::getInstance().wasActionReleased("shoot", seat);
}

std::uint8_t SeatControls::bits(unsigned seat) const
{
    if (script)
        return script(seat);
    return inputBits(seat);
}

std::uint8_t SeatControls::inputBits(unsigned seat) const
{
    const Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    return static_cast<std::uint8_t>((input.isActionDown("turn_left", seat) ? turnLeft : 0) |
                                     (input.isActionDown("turn_right", seat) ? turnRight : 0) |
                                     (input.isActionDown("shoot", seat) ? shoot : 0) |
                                     (input.wasActionReleased("shoot", seat) ? shootLetGo : 0));
}

} // namespace Birdivane
