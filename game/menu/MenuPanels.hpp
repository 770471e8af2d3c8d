#pragma once

#include "game/courses/CourseCatalog.hpp"
#include "game/menu/ControlsPanel.hpp"
#include "game/menu/CreditsPanel.hpp"
#include "game/menu/HowToPlayPanel.hpp"
#include "game/menu/MainMenuPanel.hpp"
#include "game/menu/MatchOptionsPanel.hpp"
#include "game/menu/MenuPanel.hpp"
#include "game/menu/OnlinePanelFlow.hpp"
#include "game/menu/OptionsPanel.hpp"
#include "game/menu/PlayPanel.hpp"
#include "game/menu/ReplaysPanel.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/words/Words.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Birdivane
{

// Every panel of the menu, built from its widget file, and which of them shows: exactly
// one at a time. Each panel's buttons are wired here to the way between panels; the
// screen around them (background, music, keys and the banner) is MenuState's.
class MenuPanels
{
public:
    // What the panels ask of the screen around them.
    struct Screen
    {
        // A word for the banner ("" takes it away).
        std::function<void(const std::string&)> tell;
        // Options chose another language: the screen builds the panels again.
        std::function<void()> languageChosen;
    };

    // Builds every panel hidden, then shows the main menu; `menuFault` gets what was wrong
    // with the main menu's own file ("" when nothing).
    void build(CourseCatalog& courses, const Screen& screen, std::string& menuFault);

    // The panel that is showing.
    MenuPanel getActive() const { return active; }

    // Whether the main menu's widgets show (also while a fault hides its panel's file).
    bool isMainMenuShowing() const;

    // Counts every change of the panel showing, for the screen's redraw rule.
    unsigned long getChanges() const { return changes; }

    // Shows one panel alone; a panel whose file could not be read stays shut, with a word.
    void showMainMenu();
    void showPlayerSelect();
    void showOptions() { open(options.getGroup(), OptionsPanel::widgetFile, Options); }
    void showControls() { open(controls.getGroup(), ControlsPanel::widgetFile, Controls); }
    void showCredits() { open(credits.getGroup(), CreditsPanel::widgetFile, Credits); }
    // Lists the kept replays, read anew from the data folder.
    void showReplays();
    void showMatchOptions();
    void showHowToPlay() { open(howToPlay.getGroup(), HowToPlayPanel::widgetFile, HowToPlay); }

    // Leaves the online session of the host or join panel and goes back to the play panel.
    void leaveOnline();

    // Fits the texts the panels changed since the last call to their widgets (before a
    // draw); true when any was fitted.
    bool fitChangedTexts() { return panels.fitChangedTexts(); }

    // The panels that do work of their own between presses.
    PlayPanel& getPlay() { return play; }
    OptionsPanel& getOptions() { return options; }
    ControlsPanel& getControls() { return controls; }
    const ControlsPanel& getControls() const { return controls; }
    const ReplaysPanel& getReplays() const { return replays; }
    OnlinePanelFlow& getOnline() { return online; }

private:
    // Shows the panel alone; false (with a word) when its file cannot be read.
    bool open(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel);
    void hideAll();

    PanelLoader panels{N_("menu")};
    MainMenuPanel mainMenu;
    CreditsPanel credits;
    ReplaysPanel replays;
    HowToPlayPanel howToPlay;
    PlayPanel play;
    OnlinePanelFlow online;
    MatchOptionsPanel matchOptions;
    ControlsPanel controls;
    OptionsPanel options;
    Screen screen;
    MenuPanel active = MainMenu;
    unsigned long changes = 0;
};

} // namespace Birdivane
