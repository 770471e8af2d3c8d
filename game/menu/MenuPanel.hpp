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
    Replays = 5,
    // The match options, opened from the play panel (and going back to it).
    MatchRules = 6,
    HowToPlay = 7,
    // Online play, opened from the play panel (and going back to it).
    HostOnline = 8,
    JoinOnline = 9
};

} // namespace Birdivane
