#pragma once

#include "game/panels/MenuCommandReader.hpp"

namespace Birdivane
{

// What a step of menu navigation came to.
enum class NavigationOutcome
{
    // Nothing, or only the focus moved or a slider changed.
    Nothing,
    // A widget was pressed; its handlers may have left the screen, so the screen reads
    // nothing more of itself this step.
    Pressed,
    // The player asked to go back; the screen decides what that means.
    Back
};

// Menus without a mouse: each step it reads the keys and pads as menu commands and
// sends them to the focus of the game's widgets (directions move it or a focused
// slider, a press presses the focused widget exactly as a click does). Going back is
// left to the screen.
class MenuNavigation
{
public:
    // Navigation with its reader's settings.
    explicit MenuNavigation(const MenuInputSettings& settings = MenuInputSettings());

    // Takes what is held now as already in hand, so it acts only when let go and pushed
    // again; screens call it on entry.
    void start();

    // Reads one step and acts on it; see NavigationOutcome.
    NavigationOutcome step(float deltaTime, MenuListening listening);

    // How many commands have been acted on so far: a screen that keeps its frame as a
    // picture knows from a new count that the focus or a slider may have moved.
    unsigned long getCommandCount() const { return commandCount; }

private:
    MenuCommandReader reader;
    unsigned long commandCount = 0;
};

} // namespace Birdivane
