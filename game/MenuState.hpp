#pragma once

#include "core/GameState.hpp"
#include "game/ControlsPanel.hpp"
#include "game/CourseCatalog.hpp"
#include "game/CoursePicker.hpp"
#include "game/MenuNavigation.hpp"
#include "game/MenuPanel.hpp"
#include "engine/StillFrame.hpp"
#include "game/NoticeBanner.hpp"
#include "game/OptionsPanel.hpp"
#include "game/PanelLoader.hpp"

#include <memory>
#include <random>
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

// The screen the game starts in: background, logo, menu music and five panels (main
// menu, player selection, controls, options, credits) of which one shows at a time.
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
    const std::string& getKeyName(int keyCode) const;

    // Button handlers (connected on every entry; public so they can be driven directly).
    void playClickSound();
    void showPlayerSelect();
    void showOptions();
    void showControls();
    void showCredits();
    void closeWindow();
    void returnToMainMenu();
    void startGame(int count);
    // Steps a seat (0 to 3) on to its next choice: off, a person, a computer of each strength.
    void cycleSeat(int seat);
    // Starts a match with the seats as chosen; with every seat off it says so instead.
    void startWithSeats();
    void chooseCourse(const std::string& choice);

    // The courses found in the course folder (read from the first entry on).
    CourseCatalog& getCourses() { return courses; }
    void beginRebind(int slot);
    void applyRebind(int key);
    void resetControls();
    void resetVolumes();

private:
    void buildMainMenuPanel();
    void buildOptionsPanel();
    void buildCreditsPanel();
    void buildPlayerSelectPanel();
    void buildControlsPanel();
    void pollSliders();
    void captureKey();
    void setAllPanelsHidden();
    void showNotices();
    void openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel);

    std::string courseChoice() const;
    void showSeats();
    std::string refusalOf(const std::string& file) const;

    PanelLoader panels{"menu"};
    MenuNavigation navigation;
    CourseCatalog courses;
    CoursePicker picker;
    std::mt19937 randomNumbers{std::random_device{}()};
    ControlsPanel controls;
    OptionsPanel options;
    NoticeBanner noticeBanner;
    // The whole menu frame, shown again while nothing in it changes.
    Quarnel::StillFrame stillFrame;
    // Changed by whatever the menu itself changes on the screen; window events count apart.
    unsigned long changes = 0;
    unsigned long seenInputChanges = 0;
    unsigned long seenCommands = 0;
    std::string notice;
    std::string menuFault;
    std::shared_ptr<Quarnel::GameObject> menuObject;
    MenuPanel activePanel = MainMenu;
    std::shared_ptr<bgui::Group> mainMenuGroup;
    std::shared_ptr<bgui::Group> creditsGroup;
    std::shared_ptr<bgui::Group> playerSelectGroup;
};

} // namespace Birdivane
