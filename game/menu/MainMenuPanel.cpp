/*
 * Loads the main menu, or plain built-in buttons in its place, and ties each button's name to the
 * handler the caller gave for it.
 */
#include "game/menu/MainMenuPanel.hpp"

#include "game/panels/BuiltInPanels.hpp"
#include "game/panels/PanelLoader.hpp"

namespace Birdivane
{

const std::string MainMenuPanel::widgetFile = "../assets/GUIs/MainMenu.txt";

void MainMenuPanel::build(PanelLoader& panels, const Handlers& handlers, std::string& fault)
{
    // Only startButton and exitButton are required: a file without the other buttons still serves,
    // as one can play and leave.
    group = panels.loadOrFallBack(widgetFile, PanelStart::Shown, {"startButton", "exitButton"}, builtInMainMenu(),
                                  fault);
    panels.connectButton(widgetFile, "startButton", handlers.play);
    panels.connectButton(widgetFile, "optionsButton", handlers.options);
    panels.connectButton(widgetFile, "controlsButton", handlers.controls);
    panels.connectButton(widgetFile, "replaysButton", handlers.replays);
    panels.connectButton(widgetFile, "creditsButton", handlers.credits);
    panels.connectButton(widgetFile, "howToPlayButton", handlers.howToPlay);
    panels.connectButton(widgetFile, "exitButton", handlers.exit);
}

} // namespace Birdivane
