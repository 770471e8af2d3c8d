#pragma once

#include "game/drivers/MatchDriver.hpp"

#include <memory>

namespace Birdivane
{

// The driver of the match asked for, on its way from the screen that asks (the play
// panel, a rematch, the tour card, the Replays panel, the command line, the host and
// join panels) to the playing screen, which takes it when it is entered. Screens never
// include each other's headers, so it waits in this folder below both; a playing screen
// entered with none plays NextMatch's match on this machine.
class AskedMatch
{
public:
    // The program's one hand-over, created on first use.
    static AskedMatch& getInstance();

    // The next entry of the playing screen plays the match this driver feeds.
    void ask(std::unique_ptr<MatchDriver> driver) { asked = std::move(driver); }

    // Whether a driver waits to be taken.
    bool isAsked() const { return static_cast<bool>(asked); }

    // The driver asked for (a local one when none was), leaving none behind.
    std::unique_ptr<MatchDriver> take();

private:
    AskedMatch() = default;

    std::unique_ptr<MatchDriver> asked;
};

} // namespace Birdivane
