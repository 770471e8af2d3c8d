#pragma once

#include <string>

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

// What the main menu and the victory screen share: a full-window background, the click
// of their buttons, the menu music that starts over on each entry, and leaving the screen.

// Gives the object a picture covering the whole window on the background layer.
void addWindowBackground(Quarnel::GameObject& object, const std::string& textureKey);

// Loads and registers the click and the menu music.
void loadMenuSounds();

// Loads and registers the click and the menu music, then starts the music from the top.
void startMenuSounds();

// Plays the button click.
void playMenuClick();

// Stops the menu music and removes every widget of the screen being left.
void leaveMenuScreen();

} // namespace Birdivane
