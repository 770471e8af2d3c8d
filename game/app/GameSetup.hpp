#pragma once

namespace Quarnel
{
class Game;
class SettingsFile;
} // namespace Quarnel

namespace Birdivane
{

// Hands the game's start-up (bindings, screens) and frame steps to the window's loop.
// With settings, start-up puts the loaded settings back over the default bindings and
// every frame keeps the file up to date. With a quick play in NextMatch the game opens on
// its match, and watches its map for new saves.
void installGame(Quarnel::Game& game, Quarnel::SettingsFile* settings = nullptr);

// Starts the long waits of a start that need no window on worker threads (decoding the
// menu's big pictures, opening the audio device); called first thing, so they overlap
// the setting up of the window and OpenGL on the main thread.
void startAhead();

// The whole program: reads the command line, finds its data, reads the saved settings,
// opens the window and runs frames until it closes; returns 0, 2 for a wrong command
// line, or 1 when the --course map is refused or no display can be opened.
// With no command line it is a plain start.
int playGame(int argc = 0, const char* const* argv = nullptr);

} // namespace Birdivane
