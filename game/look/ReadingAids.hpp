#pragma once

namespace Birdivane
{

// What helps a player read the game, chosen in Options and kept with the settings: the
// callouts that show every event sound as words where it happened.
struct ReadingAids
{
    bool callouts = true;

    // The aids in force (the settings write them, the screens read them).
    static ReadingAids& current()
    {
        static ReadingAids aids;
        return aids;
    }
};

} // namespace Birdivane
