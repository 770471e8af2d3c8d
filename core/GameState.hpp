#pragma once

namespace Quarnel
{

// One screen of the game (menu, match, victory). Screens live for the whole run;
// every entry runs init() and every leave runs exit(), so a screen rebuilds its
// content on each visit.
class GameState
{
public:
    virtual ~GameState() = default;

    // Builds the screen's content; runs each time the screen is entered.
    virtual void init() = 0;

    // Advances the screen by one frame of deltaTime seconds.
    virtual void update(float deltaTime) = 0;

    // Draws the screen on the game window.
    virtual void draw() = 0;

    // Whether drawing now would show the very picture the screen drew last (nothing
    // moves, nothing changed since): the frame loop then leaves that picture on the
    // display and only runs the steps. Window events make it draw whatever this says.
    virtual bool isStill() const { return false; }

    // Tears down what init built; runs each time the screen is left.
    virtual void exit() = 0;
};

} // namespace Quarnel
