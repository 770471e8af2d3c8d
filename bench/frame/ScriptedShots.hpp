#pragma once

#include <set>

// Plays the four players through the keyboard poll: each in turn aims a little, charges
// and lets go, over and over, so the balls keep rolling during a measured match.
class ScriptedShots
{
public:
    // Puts the script in place of the real keyboard.
    ScriptedShots();

    // Gives the real keyboard back.
    ~ScriptedShots();

    // Moves the script one match frame on (which keys are held from now on).
    void advance();

    // Holds or lets go of a key outside the script (Escape, for leaving the match).
    void hold(int keyCode) { held.insert(keyCode); }
    void release(int keyCode) { held.erase(keyCode); }

private:
    std::set<int> held;
    long frame = 0;
};
