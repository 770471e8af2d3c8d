#pragma once

namespace Birdivane
{

// What the main menu and the victory screen share: the click of their buttons, the
// menu music that starts over on each entry, and leaving the screen.

// Loads and registers the click and the menu music, then starts the music from the top.
void startMenuSounds();

// Plays the button click.
void playMenuClick();

// Stops the menu music and removes every widget of the screen being left.
void leaveMenuScreen();

} // namespace Birdivane
