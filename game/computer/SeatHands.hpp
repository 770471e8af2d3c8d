#pragma once

#include <string>

namespace Birdivane
{

// The hands of a computer player on its seat's controls: all it can do is hold or let
// go of "turn_left", "turn_right" and "shoot", exactly as a person holds keys.
class SeatHands
{
public:
    virtual ~SeatHands() = default;

    // Holds (true) or lets go of (false) one of the seat's actions.
    virtual void hold(const std::string& action, bool held) = 0;

    // Whether the action is held.
    virtual bool isHeld(const std::string& action) const = 0;
};

} // namespace Birdivane
