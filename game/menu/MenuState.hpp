#pragma once

#include "core/Game.hpp"
#include "core/GameState.hpp"
#include "engine/StillFrame.hpp"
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
#include "game/panels/MenuNavigation.hpp"
#include "game/panels/NoticeBanner.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/panels/StillLook.hpp"
#include "game/settings/KeyNames.hpp"
#include "game/words/Words.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bgui
{
class Group;
}

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

// The screen the game starts in: background, logo, menu music and its panels (main
// menu, player selection, match options, hosting and joining online, controls, options,
// replays, how to play, credits) of which one shows at a time.
// The screen builds the three simple panels and navigates between all five; the
// controls panel, the options panel and the notice banner do their own work.
class MenuState : public Quarnel::GameState
{
public:
    // The menu's own pictures: the start-up decodes them ahead, while the window opens.
    static std::vector<std::string> pictureFiles();

    // Names the control buttons; the panels themselves are built on every entry.
    MenuState();

    // Builds the background, the five panels, the click sound and the music, and shows
    // the main menu (plain built-in buttons when its file lacks a way to play or leave).
    void init() override;

    // Moves the focus and presses the focused widget by keys and pads; goes back to the
    // main menu on Escape or pad button 1 from any other panel; else polls the volume
    // sliders or captures a key for rebinding, as the panel needs. A control waiting for
    // its key takes the arrows and Enter as that key.
    void update(float deltaTime) override;

    // Draws the background and logo, then the widgets, then any notice.
    void draw() override;

    // Stops the music and removes every widget.
    void exit() override;

    // Still while nothing it shows has changed since it was drawn (the menu has no
    // animation of its own).
    bool isStill() const override;

    // Shows a message on the main menu (a match that could not start says why); ""
    // takes it away.
    void setNotice(const std::string& message);

    // Everything the main menu's banner says (the message above, then any fault of the
    // menu's own widget file), empty when nothing.
    const std::string& getNotice() const { return noticeBanner.getMessage(); }

    // The panel that is showing.
    MenuPanel getActivePanel() const { return activePanel; }

    // Whether a control button waits for a key.
    bool isWaitingForKey() const { return controls.isWaitingForKey(); }

    // Whether a pad control button waits for a pad control.
    bool isWaitingForPad() const { return controls.isWaitingForPad(); }

    // The display name of a key code (0 to 100); "" for any other code.
    const std::string& getKeyName(int keyCode) const { return keyName(keyCode); }

    // Button handlers (connected on every entry; public so they can be driven directly).
    void playClickSound() { playMenuClick(); }
    void showPlayerSelect();
    void showOptions() { openPanel(options.getGroup(), OptionsPanel::widgetFile, Options); }
    void showControls() { openPanel(controls.getGroup(), ControlsPanel::widgetFile, Controls); }
    void showCredits() { openPanel(credits.getGroup(), CreditsPanel::widgetFile, Credits); }
    // Lists the kept replays, read anew from the data folder.
    void showReplays();
    void showMatchOptions();
    void showHowToPlay() { openPanel(howToPlay.getGroup(), HowToPlayPanel::widgetFile, HowToPlay); }
    // The online panels' (see OnlinePanelFlow).
    void showHostOnline(std::uint16_t port, int autostart = 0) { online.showHost(port, autostart); }
    void showJoinOnline(const std::string& address = "") { online.showJoin(address); }
    // Leaves the online session of the host or join panel and goes back to the play panel.
    void leaveOnline();
    void closeWindow() { Quarnel::Game::getInstance().window.close(); }
    void returnToMainMenu();
    // The play panel's (see PlayPanel).
    void startGame(int count) { playPanel.startGame(count); }
    void cycleSeat(int seat) { playPanel.cycleSeat(seat); }
    void startWithSeats() { playPanel.startWithSeats(); }
    void chooseCourse(const std::string& choice) { playPanel.chooseCourse(choice); }

    // The courses found in the course folder (read from the first entry on).
    CourseCatalog& getCourses() { return courses; }
    // The replays panel.
    const ReplaysPanel& getReplays() const { return replays; }
    // The online panels.
    HostPanel& getHostPanel() { return online.getHost(); }
    JoinPanel& getJoinPanel() { return online.getJoin(); }
    // The controls and options panels' (see ControlsPanel, OptionsPanel).
    void beginRebind(int slot) { controls.beginRebind(slot); }
    void applyRebind(int key) { controls.applyRebind(key); }
    void resetControls() { controls.resetControls(); }
    void resetVolumes() { options.resetVolumes(); }

private:
    // Builds every panel of the menu from its widget file.
    void buildPanels();
    // Builds the panels again after Options chose another language.
    void rebuildInNewLanguage();
    // Options chose another language; the panels are built again in the next update.
    bool languageChosen = false;

    void setAllPanelsHidden();
    void showNotices();
    // Shows the panel alone; false (with a notice) when its file cannot be read.
    bool openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel);

    PanelLoader panels{N_("menu")};
    MenuNavigation navigation;
    CourseCatalog courses;
    MainMenuPanel mainMenu;
    CreditsPanel credits;
    ReplaysPanel replays;
    HowToPlayPanel howToPlay;
    PlayPanel playPanel;
    OnlinePanelFlow online;
    MatchOptionsPanel matchOptions;
    ControlsPanel controls;
    OptionsPanel options;
    NoticeBanner noticeBanner;
    // The whole menu frame, shown again while nothing in it changes.
    Quarnel::StillFrame stillFrame;
    // Changed by whatever the menu itself changes on the screen; window events count apart.
    unsigned long changes = 0;
    StillLook look;
    std::string notice;
    std::string menuFault;
    std::shared_ptr<Quarnel::GameObject> menuObject;
    MenuPanel activePanel = MainMenu;
};

} // namespace Birdivane
