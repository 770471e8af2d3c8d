#pragma once

#include "game/computer/SeatHands.hpp"

#include <set>
#include <string>

namespace Birdivane
{

// A computer player's hands on the game's input: an action source for one seat that the
// seat's controls read like keys. While they exist the seat answers to them alone, so no
// person's key (or pad) steers a computer's ball; other seats are untouched.
class InputHands : public SeatHands
{
public:
    // Hands on the seat with player index `playerIndex`.
    explicit InputHands(unsigned playerIndex);

    // Takes the hands off the input; the seat's keys work again.
    ~InputHands() override;

    InputHands(const InputHands&) = delete;
    InputHands& operator=(const InputHands&) = delete;

    void hold(const std::string& action, bool held) override;
    bool isHeld(const std::string& action) const override;

private:
    unsigned playerIndex;
    int handle = 0;
    std::set<std::string> held;
};

} // namespace Birdivane
