#pragma once

namespace Birdivane
{

// The panel of the main menu that is showing; exactly one is visible at a time.
enum MenuPanel : int
{
    MainMenu = 0,
    Options = 1,
    Credits = 2,
    PlayerSelect = 3,
    Controls = 4,
    Replays = 5
};

} // namespace Birdivane
